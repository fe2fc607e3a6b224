// Compiled into bankora.js ahead of the game (emcc --pre-js): the browser
// side of the platform layer. It shows the frames, gives the game its turns,
// turns keys and gamepad buttons into the game's input, plays the mixed
// sound, and keeps the saved files in the browser's IndexedDB.
/* global Module, FS, IDBFS, HEAPU8, HEAP16, addRunDependency, removeRunDependency */
(function () {
  'use strict';
  const page = window.bankoraPage || { firstFrame() {}, soundNote() {}, fail() {}, frames: 0 };
  const canvas = Module.canvas || document.getElementById('screen');
  const context = canvas.getContext('2d');

  // ---- frames ----
  Module.bankoraShow = (pointer) => {
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, pointer, 320 * 240 * 4);
    context.putImageData(new ImageData(pixels, 320, 240), 0, 0);
    if (page.frames++ === 0) page.firstFrame();
  };

  // ---- turns: every wait and flip of the game comes here ----
  const channel = new MessageChannel();
  const woken = [];
  channel.port1.onmessage = () => {
    const wake = woken.shift();
    if (wake) wake();
  };
  Module.bankoraWait = (ms) =>
    new Promise((resolve) => {
      const go = () => {
        pumpAudio();
        pollGamepads();
        resolve();
      };
      if (ms > 0) {
        setTimeout(go, ms);
      } else {
        woken.push(go);
        channel.port2.postMessage(0);
      }
    });

  // ---- keys: the browser's names to the game's key numbers ----
  const named = {
    ArrowUp: 273, ArrowDown: 274, ArrowRight: 275, ArrowLeft: 276, Enter: 13, Escape: 27,
    Backspace: 8, Tab: 9, Clear: 12, Delete: 127, ' ': 32, Spacebar: 32,
  };
  function keyNumber(event) {
    if (named[event.key] !== undefined) return named[event.key];
    if (event.key && event.key.length === 1) {
      const c = event.key.toLowerCase().charCodeAt(0);
      if (c > 32 && c < 127) return c;
    }
    return 0;
  }
  function onKey(event, down) {
    startSound();
    if (event.ctrlKey || event.metaKey || event.altKey) return;  // leave the browser's own keys alone
    const sym = keyNumber(event);
    if (!sym) return;
    event.preventDefault();
    if (event.repeat || !Module._bankora_web_key || page.testMode) return;
    Module._bankora_web_key(down ? 1 : 0, sym);
  }
  window.addEventListener('keydown', (event) => onKey(event, true));
  window.addEventListener('keyup', (event) => onKey(event, false));
  window.addEventListener('pointerdown', () => startSound());

  // ---- gamepads: the standard layout onto the console's buttons ----
  // Standard button index -> console button number (X confirms, B deletes,
  // A opens the settings, Start pauses, the pad moves).
  const padButtons = { 0: 15, 1: 13, 2: 12, 3: 14, 4: 10, 5: 11, 8: 9, 9: 8, 12: 0, 13: 4, 14: 2, 15: 6 };
  const padState = {};
  function pollGamepads() {
    if (page.testMode || !navigator.getGamepads || !Module._bankora_web_button) return;
    const pads = navigator.getGamepads();
    for (const pad of pads) {
      if (!pad || pad.mapping !== 'standard') continue;
      for (const index of Object.keys(padButtons)) {
        const button = padButtons[index];
        const pressed = !!(pad.buttons[index] && pad.buttons[index].pressed);
        const key = pad.index + ':' + index;
        if (pressed !== !!padState[key]) {
          padState[key] = pressed;
          if (pressed) startSound();
          Module._bankora_web_button(pressed ? 1 : 0, button);
        }
      }
    }
  }

  // ---- sound ----
  // The mixer runs on the wall clock from the moment the game opens it, so
  // its channels end on time even while the browser keeps the page silent
  // (until the first key or click); the sound then joins in where it is.
  const audio = { open: false, rate: 22050, context: null, startedAt: 0, mixed: 0, next: 0, timer: 0 };
  const lookAhead = 0.1;
  function startSound() {
    if (page.testMode) return;
    try {
      if (!audio.context) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) {
          page.soundNote('This browser plays no sound; the game goes on silently.');
          return;
        }
        audio.context = new Context();
      }
      if (audio.context.state !== 'running') audio.context.resume();
      page.soundNote('');
    } catch (e) {
      page.soundNote('Sound could not start: ' + e.message);
    }
  }
  function schedule(pointer, frames) {
    const ctx = audio.context;
    const buffer = ctx.createBuffer(2, frames, audio.rate);
    const left = buffer.getChannelData(0);
    const right = buffer.getChannelData(1);
    const first = pointer >> 1;
    for (let i = 0; i < frames; ++i) {
      left[i] = HEAP16[first + 2 * i] / 32768;
      right[i] = HEAP16[first + 2 * i + 1] / 32768;
    }
    const source = ctx.createBufferSource();
    source.buffer = buffer;
    source.connect(ctx.destination);
    const now = ctx.currentTime;
    if (audio.next < now + 0.005 || audio.next > now + 4 * lookAhead) audio.next = now + 0.03;
    source.start(audio.next);
    audio.next += frames / audio.rate;
  }
  function pumpAudio() {
    if (!audio.open || !Module._bankora_web_mix) return;
    const running = !!audio.context && audio.context.state === 'running';
    const due = Math.floor(((performance.now() - audio.startedAt) / 1000 + (running ? lookAhead : 0)) * audio.rate);
    let frames = due - audio.mixed;
    if (frames < (running ? 512 : 1)) return;
    while (frames > 0) {
      const n = Math.min(frames, 8192);
      const pointer = Module._bankora_web_mix(n);
      if (running && pointer) schedule(pointer, n);
      audio.mixed += n;
      frames -= n;
    }
  }
  Module.bankoraOpenAudio = (rate) => {
    audio.open = true;
    audio.rate = rate;
    audio.startedAt = performance.now();
    audio.mixed = 0;
    if (!audio.timer) audio.timer = setInterval(pumpAudio, 25);
    if (!page.testMode && !(audio.context && audio.context.state === 'running'))
      page.soundNote('Press a key or click to turn the sound on.');
  };
  Module.bankoraCloseAudio = () => {
    audio.open = false;
    if (audio.timer) clearInterval(audio.timer);
    audio.timer = 0;
  };

  // ---- saved files ----
  // The game keeps its settings and score tables in bankora/ (*.dat), each
  // replaced by writing a new file beside it and renaming it over the old
  // one. Only those files go to IndexedDB, after each rename, all in one
  // transaction: a page closed at any moment keeps the old set or the new.
  const saveDir = '/bankora';
  const dataDir = '/data/bankora';
  const persist = { enabled: false, busy: false, again: false };
  function isSaved(path) {
    return path.startsWith(saveDir + '/') && /^[^/]+\.dat$/.test(path.slice(saveDir.length + 1));
  }
  function syncSaves() {
    if (!persist.enabled) return;
    if (persist.busy) {
      persist.again = true;
      return;
    }
    persist.busy = true;
    FS.syncfs(false, (error) => {
      persist.busy = false;
      if (error) console.warn('bankora: could not store the saved files:', error);
      if (persist.again) {
        persist.again = false;
        syncSaves();
      }
    });
  }
  Module.bankoraSyncSaves = syncSaves;
  Module.bankoraSavesBusy = () => persist.busy || persist.again;

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    ENV.SDL_VIDEODRIVER = 'canvas';  // the game's check for a display
    FS.mkdir(saveDir);
    // The data directory arrives elsewhere; the game finds it through links.
    const link = () => {
      for (const name of ['ArialBold.ttf', 'gfx', 'sfx']) {
        try {
          FS.symlink(dataDir + '/' + name, saveDir + '/' + name);
        } catch (e) {
          // already there
        }
      }
    };
    let idb = null;
    try {
      idb = window.indexedDB;
    } catch (e) {
      idb = null;
    }
    if (!idb || typeof IDBFS === 'undefined') {
      link();
      page.soundNote('This browser keeps no saved files: scores last until the page is closed.');
      return;
    }
    const localSet = IDBFS.getLocalSet;
    IDBFS.getLocalSet = (mount, callback) =>
      localSet(mount, (error, set) => {
        if (!error)
          for (const path of Object.keys(set.entries)) if (!isSaved(path)) delete set.entries[path];
        callback(error, set);
      });
    FS.mount(IDBFS, {}, saveDir);
    addRunDependency('bankora-saves');
    FS.syncfs(true, (error) => {
      if (error) {
        console.warn('bankora: no saved files from the browser:', error);
        page.soundNote('This browser keeps no saved files: scores last until the page is closed.');
      } else {
        persist.enabled = true;
      }
      link();
      removeRunDependency('bankora-saves');
    });
    const rename = FS.rename;
    FS.rename = function (from, to) {
      const result = rename.apply(this, arguments);
      if (isSaved(FS.lookupPath(to).path)) syncSaves();
      return result;
    };
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') syncSaves();
    });
  });

  // ---- scripted runs (the browser test) ----
  Module.bankoraRun = (args, files) => {
    for (const path of Object.keys(files || {})) {
      FS.mkdirTree(PATH.dirname(path));
      FS.writeFile(path, files[path]);
    }
    page.runAt = performance.now();
    Module.callMain(args);
  };
  Module.bankoraReadFile = (path, encoding) => FS.readFile(path, encoding ? { encoding } : undefined);
  Module.bankoraListDir = (path) => FS.readdir(path).filter((name) => name !== '.' && name !== '..');
})();
