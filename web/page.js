// The page around the game: the loading bar, the canvas scaled by whole
// pixels, the messages when something is missing, and the Module settings
// the compiled game reads at start-up. Loaded before bankora.js.
(function () {
  'use strict';
  const params = new URLSearchParams(window.location.search);
  const canvas = document.getElementById('screen');
  const loading = document.getElementById('loading');
  const message = document.getElementById('message');
  const fill = document.getElementById('fill');
  const sound = document.getElementById('sound');

  const page = (window.bankoraPage = {
    testMode: params.has('test'),
    frames: 0,
    failed: null,
    ready: false,
    exitStatus: undefined,
    loadedAt: performance.now(),
    fail(text) {
      page.failed = text;
      message.textContent = text;
      fill.parentNode.style.display = 'none';
      loading.style.display = 'flex';
    },
    progress(fraction) {
      fill.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
    },
    firstFrame() {
      page.firstFrameAt = performance.now();
      loading.style.display = 'none';
      canvas.focus();
    },
    soundNote(text) {
      sound.textContent = text;
    },
    ended(status) {
      page.exitStatus = status;
      page.fail(status === 0 ? 'Thanks for playing Bankora. Reload the page to play again.'
                             : 'Bankora stopped (status ' + status + '). Reload the page to try again.');
    },
  });

  // The picture is 320 x 240, enlarged by the largest whole number that fits.
  function fit() {
    const scale = Math.max(1, Math.floor(Math.min(window.innerWidth / 320, window.innerHeight / 240)));
    canvas.style.width = 320 * scale + 'px';
    canvas.style.height = 240 * scale + 'px';
  }
  window.addEventListener('resize', fit);
  fit();

  const missing = [];
  if (typeof WebAssembly !== 'object') missing.push('WebAssembly');
  if (typeof MessageChannel !== 'function') missing.push('MessageChannel');
  if (typeof Promise !== 'function') missing.push('Promise');
  if (!canvas.getContext || !canvas.getContext('2d')) missing.push('a 2D canvas');
  if (missing.length) {
    page.fail('This browser cannot run Bankora: it lacks ' + missing.join(', ') +
              '. Please try a current browser.');
    window.Module = { noInitialRun: true, preRun: [() => { throw new Error('unsupported'); }] };
    return;
  }

  // Nothing on the canvas after a long wait: say so rather than stay blank.
  setTimeout(() => {
    if (!page.frames && !page.failed)
      message.textContent = 'Still loading Bankora\u2026 a slow connection can take a while.';
  }, 15000);

  window.addEventListener('error', (event) => {
    if (!page.frames) page.fail('Bankora could not start: ' + (event.message || 'an error') + '.');
  });

  // On a touch screen: the console's pad and buttons over the picture.
  for (const button of document.querySelectorAll('#touch button')) {
    const number = Number(button.dataset.button);
    let held = false;
    const send = (down) => (event) => {
      event.preventDefault();
      if (held === down || page.testMode || !window.Module || !Module._bankora_web_button) return;
      held = down;
      Module._bankora_web_button(down ? 1 : 0, number);
    };
    button.addEventListener('pointerdown', send(true));
    for (const up of ['pointerup', 'pointercancel', 'pointerleave']) button.addEventListener(up, send(false));
  }

  window.Module = {
    arguments: ['--scale', '1'],
    noInitialRun: page.testMode,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m && Number(m[2]) > 0) page.progress(Number(m[1]) / Number(m[2]));
    },
    onAbort(what) {
      page.fail('Bankora stopped: ' + what + '. Reload the page to try again.');
    },
    onExit(status) {
      page.ended(status);
    },
    onRuntimeInitialized() {
      page.ready = true;
      page.readyAt = performance.now();
      page.progress(1);
    },
  };
})();
