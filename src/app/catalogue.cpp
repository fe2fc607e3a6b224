// The catalogue of every file the game loads, in the order the loader bar
// walks through them. The sizes are the ones the screen layouts are drawn for;
// the artwork is made to them.
#include "app/catalogue.h"

#include "render/emboss.h"
#include "screens/assets.h"

namespace {

using Kind = CatalogueEntry::Kind;

// Makes a picture entry: the width and height are the size the layouts are drawn for, and the
// handle is the Assets slot that loadEntry fills and freeAssets frees and resets to null. The
// sound and music handles stay null, so freeAssets only touches the picture slot.
CatalogueEntry image(const char* file, int group, int w, int h, SDL_Surface** handle) {
  return {file, Kind::Image, group, w, h, handle, nullptr, nullptr};
}

// Sounds carry no size, so width and height are 0. Only the chunk handle is set, so loadEntry
// writes the loaded chunk (or null, if the sound cannot be loaded or no sound device is open)
// there and nowhere else.
CatalogueEntry sound(const char* file, int group, Mix_Chunk** handle) {
  return {file, Kind::Sound, group, 0, 0, nullptr, handle, nullptr};
}

// The handles point into the global assets and numberWords, so they stay valid for as long as the
// vector does. loadAssets loads groups 1 to 10 in turn, each entry in the order it is pushed here,
// and moves the loader bar once per group. Group 0 entries are never loaded by that walk;
// loadAssets finds them by file name instead. Because loadEntry picks bg.png by its file name and
// converts it to the screen's format, renaming that file here would leave it unconverted.
std::vector<CatalogueEntry> build() {
  Assets& a = assets;
  NumberWords& n = numberWords;
  std::vector<CatalogueEntry> c;

  // The splash: shown while everything else loads, freed afterwards. Their
  // handles live in the loader itself.
  c.push_back({"splash.ogg", Kind::SplashMusic, 0, 0, 0, nullptr, nullptr, nullptr});
  // loadAssets finds this entry and the next one by these exact file names and stops the program
  // if either name is absent, so a rename must be made in both places.
  c.push_back({"zentriklogo.png", Kind::SplashImage, 0, 320, 240, nullptr, nullptr, nullptr});
  // The bar is drawn 10 pixels wider for each finished group, so after group 10 it shows 10 × 10 =
  // 100 pixels, which is this picture's full width.
  c.push_back({"loaderbar.png", Kind::SplashImage, 0, 100, 8, nullptr, nullptr, nullptr});
  // The one font, opened at three sizes (it lives in bankora/ itself).
  c.push_back({"ArialBold.ttf", Kind::Font, 0, 0, 0, nullptr, nullptr, nullptr});

  // 1: shared pictures and the US board pieces.
  c.push_back(image("bg.png", 1, 320, 240, &a.bg));
  c.push_back(image("hand.png", 1, 16, 18, &a.hand));
  c.push_back(image("logolarge.png", 1, 300, 36, &a.logoLarge));
  c.push_back(image("intro-cases_US.png", 1, 320, 240, &a.introCasesUS));
  c.push_back(image("intro-cases_UK.png", 1, 320, 240, &a.introCasesUK));
  c.push_back(image("menubox_US.png", 1, 250, 186, &a.menuBoxUS));
  c.push_back(image("menubox_UK.png", 1, 250, 186, &a.menuBoxUK));
  c.push_back(image("bg_US.png", 1, 320, 240, &a.bgUS));
  c.push_back(image("boxsmall_US.png", 1, 28, 25, &a.boxSmallUS));
  c.push_back(image("boxlargeclosed_US.png", 1, 82, 62, &a.boxLargeClosedUS));
  c.push_back(image("boxlargeopen_US.png", 1, 82, 62, &a.boxLargeOpenUS));
  c.push_back(image("boxmenuclosed_US.png", 1, 18, 16, &a.boxMenuClosedUS));
  c.push_back(image("boxmenuopen_US.png", 1, 18, 16, &a.boxMenuOpenUS));
  c.push_back(image("boxpopup_US.png", 1, 124, 128, &a.boxPopupUS));
  c.push_back(image("bar_l_US.png", 1, 68, 12, &a.barLitUS));
  c.push_back(image("bar_u_US.png", 1, 68, 12, &a.barUnlitUS));
  c.push_back(image("telephone_US.png", 1, 80, 52, &a.telephoneUS));

  // 2: the UK board pieces.
  c.push_back(image("bg_UK.png", 2, 320, 240, &a.bgUK));
  c.push_back(image("boxpopup_UK.png", 2, 124, 128, &a.boxPopupUK));
  c.push_back(image("boxsmall_UK.png", 2, 28, 25, &a.boxSmallUK));
  c.push_back(image("boxlargeopenb_UK.png", 2, 82, 62, &a.boxLargeOpenBlueUK));
  c.push_back(image("boxlargeopenr_UK.png", 2, 82, 62, &a.boxLargeOpenRedUK));
  c.push_back(image("boxlargeclosed_UK.png", 2, 82, 62, &a.boxLargeClosedUK));
  c.push_back(image("boxmenuclosed_UK.png", 2, 18, 16, &a.boxMenuClosedUK));
  c.push_back(image("boxmenuopen_UK.png", 2, 18, 16, &a.boxMenuOpenUK));
  c.push_back(image("bar_l_UK.png", 2, 74, 15, &a.barLeftUK));
  c.push_back(image("bar_r_UK.png", 2, 74, 15, &a.barRightUK));
  c.push_back(image("telephone_UK.png", 2, 80, 52, &a.telephoneUK));

  // 3: the models' portraits, alphabetical by file name.
  static const char* const kPortraits[kModelCount] = {
      "model_amara.png",  "model_bianca.png", "model_carmen.png",  "model_daria.png",
      "model_elena.png",  "model_fiona.png",  "model_grace.png",   "model_hana.png",
      "model_imani.png",  "model_jade.png",   "model_keiko.png",   "model_leila.png",
      "model_mara.png",   "model_nadiaa.png", "model_nadiab.png",  "model_olivia.png",
      "model_priya.png",  "model_quinn.png",  "model_rosa.png",    "model_sofia.png",
      "model_tamsin.png", "model_uma.png",    "model_valeria.png", "model_willa.png",
      "model_ximena.png", "model_yara.png",   "model_zoe.png"};
  // Index i of kPortraits fills modelPortraits[i], so the portrait slots follow the alphabetical
  // order of the file names. For example, slot 2 holds model_carmen.png.
  for (int i = 0; i < kModelCount; ++i) {
    c.push_back(image(kPortraits[i], 3, 35, 35, &a.modelPortraits[i]));
  }

  // 4: presenters and the hint-bar pieces.
  c.push_back(image("presenter_quill.png", 4, 35, 35, &a.presenterUS));
  c.push_back(image("presenter_tobin.png", 4, 35, 35, &a.presenterUK));
  c.push_back(image("controlB.png", 4, 14, 10, &a.controlB));
  c.push_back(image("controlStart.png", 4, 14, 10, &a.controlStart));
  c.push_back(image("controlX.png", 4, 14, 10, &a.controlX));
  c.push_back(image("controlLeftRight.png", 4, 14, 10, &a.controlLeftRight));
  c.push_back(image("controlUpDown.png", 4, 14, 10, &a.controlUpDown));
  c.push_back(image("keyEnter.png", 4, 18, 10, &a.keyEnter));
  c.push_back(image("keyUpDown.png", 4, 21, 10, &a.keyUpDown));
  c.push_back(image("keyLeftRight.png", 4, 21, 10, &a.keyLeftRight));
  c.push_back(image("controlbar_US.png", 4, 320, 12, &a.controlBarUS));
  c.push_back(image("controlbar_UK.png", 4, 320, 12, &a.controlBarUK));

  // 5: the game music and the US prompts. Prompt slots: [0] final,
  // [1] first .. [6] sixth, [7] the case to keep.
  c.push_back({"background1.ogg", Kind::Music, 5, 0, 0, nullptr, nullptr, &a.background});
  // The pushes run first to sixth, then final and case, but each one names its own slot. Loading
  // order and slot order therefore differ; choosefinal, pushed seventh, lands in slot 0.
  c.push_back(sound("choosefirst_US.wav", 5, &a.promptUS[1]));
  c.push_back(sound("choosesecond_US.wav", 5, &a.promptUS[2]));
  c.push_back(sound("choosethird_US.wav", 5, &a.promptUS[3]));
  c.push_back(sound("choosefourth_US.wav", 5, &a.promptUS[4]));
  c.push_back(sound("choosefifth_US.wav", 5, &a.promptUS[5]));
  c.push_back(sound("choosesixth_US.wav", 5, &a.promptUS[6]));
  c.push_back(sound("choosefinal_US.wav", 5, &a.promptUS[0]));
  c.push_back(sound("choosecase_US.wav", 5, &a.promptUS[7]));
  c.push_back(sound("openbox1_US.wav", 5, &a.openBoxUS));
  c.push_back(sound("exchangecase_US.wav", 5, &a.exchangeCaseUS));

  // 6: the UK prompts (no fifth or sixth in the UK game).
  c.push_back(sound("choosefirst_UK.wav", 6, &a.promptUK[1]));
  c.push_back(sound("choosesecond_UK.wav", 6, &a.promptUK[2]));
  c.push_back(sound("choosethird_UK.wav", 6, &a.promptUK[3]));
  c.push_back(sound("choosefourth_UK.wav", 6, &a.promptUK[4]));
  // No UK entry writes promptUK[5] or promptUK[6]; loadEntry never fills those two slots.
  c.push_back(sound("choosefinal_UK.wav", 6, &a.promptUK[0]));
  c.push_back(sound("choosecase_UK.wav", 6, &a.promptUK[7]));
  c.push_back(sound("openbox1_UK.wav", 6, &a.openBoxUK));
  c.push_back(sound("exchangecase_UK.wav", 6, &a.exchangeCaseUK));

  // 7: the spoken pieces: the question, rings, heartbeat, number words.
  c.push_back(sound("bankora.wav", 7, &a.question));
  c.push_back(sound("phonering_US.wav", 7, &a.phoneRingUS));
  c.push_back(sound("phonering_UK.wav", 7, &a.phoneRingUK));
  c.push_back(sound("heartbeat.wav", 7, &a.heartbeat));
  static const char* const kUnits[21] = {
      nullptr,         "number_1.wav",  "number_2.wav",  "number_3.wav",  "number_4.wav",
      "number_5.wav",  "number_6.wav",  "number_7.wav",  "number_8.wav",  "number_9.wav",
      "number_10.wav", "number_11.wav", "number_12.wav", "number_13.wav", "number_14.wav",
      "number_15.wav", "number_16.wav", "number_17.wav", "number_18.wav", "number_19.wav",
      "number_20.wav"};
  // Slot i holds the word for i, from 1 to 20. The null at index 0 is skipped because the loop
  // starts at 1.
  for (int i = 1; i <= 20; ++i) c.push_back(sound(kUnits[i], 7, &n.units[i]));
  // Slot i holds the word for i × 10, so tens[3] is thirty and tens[10] is a hundred. Slots 0 to 2
  // are null and never pushed, because numbers up to twenty come from the units table.
  static const char* const kTens[11] = {nullptr,         nullptr,         nullptr,
                                        "number_30.wav", "number_40.wav", "number_50.wav",
                                        "number_60.wav", "number_70.wav", "number_80.wav",
                                        "number_90.wav", "number_100.wav"};
  // Eight entries, for slots 3 to 10 inclusive.
  for (int i = 3; i <= 10; ++i) c.push_back(sound(kTens[i], 7, &n.tens[i]));
  c.push_back(sound("number_and.wav", 7, &n.andWord));
  c.push_back(sound("number_cent.wav", 7, &n.cent));
  c.push_back(sound("number_dollars.wav", 7, &n.dollars));
  c.push_back(sound("number_dollar.wav", 7, &n.dollar));
  c.push_back(sound("number_for.wav", 7, &n.forWord));
  c.push_back(sound("number_hundred.wav", 7, &n.hundred));
  c.push_back(sound("number_million.wav", 7, &n.million));
  c.push_back(sound("number_pence.wav", 7, &n.pence));
  c.push_back(sound("number_pounds.wav", 7, &n.pounds));
  c.push_back(sound("number_pound.wav", 7, &n.pound));
  c.push_back(sound("number_thousand.wav", 7, &n.thousand));
  c.push_back(sound("number_offerred.wav", 7, &n.offerred));
  c.push_back(sound("number_dealtat.wav", 7, &n.dealtAt));
  c.push_back(sound("breaktime.wav", 7, &a.breakTime));

  // 8: the studio audience.
  c.push_back(sound("crowd_cheer1.wav", 8, &a.crowdCheer[0]));
  c.push_back(sound("crowd_cheer2.wav", 8, &a.crowdCheer[1]));
  c.push_back(sound("crowd_cheer3.wav", 8, &a.crowdCheer[2]));
  c.push_back(sound("crowd_cheer4.wav", 8, &a.crowdCheer[3]));
  c.push_back(sound("crowd_clap1.wav", 8, &a.crowdClap[0]));
  c.push_back(sound("crowd_clap2.wav", 8, &a.crowdClap[1]));
  c.push_back(sound("crowd_gasp1.wav", 8, &a.crowdGasp[0]));
  c.push_back(sound("crowd_gasp2.wav", 8, &a.crowdGasp[1]));

  // 9: the models' remarks, loaded by file name but kept in the order of
  // the remark table: 1a 1b 1c 1d 3a 3b 4a 4b 5a 5b 7a 7b 8 6a 6b 2a 2b.
  c.push_back(sound("sfx_model1a.wav", 9, &a.remarks[0]));
  // The slot index is the file's place in the remark-table order above, not in the file-name
  // order. For example, 2a is the sixteenth name in the table, so it goes to slot 15, and 8 is the
  // thirteenth, so it goes to slot 12.
  c.push_back(sound("sfx_model1b.wav", 9, &a.remarks[1]));
  c.push_back(sound("sfx_model1c.wav", 9, &a.remarks[2]));
  c.push_back(sound("sfx_model1d.wav", 9, &a.remarks[3]));
  c.push_back(sound("sfx_model2a.wav", 9, &a.remarks[15]));
  c.push_back(sound("sfx_model2b.wav", 9, &a.remarks[16]));
  c.push_back(sound("sfx_model3a.wav", 9, &a.remarks[4]));
  c.push_back(sound("sfx_model3b.wav", 9, &a.remarks[5]));
  c.push_back(sound("sfx_model4a.wav", 9, &a.remarks[6]));
  c.push_back(sound("sfx_model4b.wav", 9, &a.remarks[7]));
  c.push_back(sound("sfx_model5a.wav", 9, &a.remarks[8]));
  c.push_back(sound("sfx_model5b.wav", 9, &a.remarks[9]));
  c.push_back(sound("sfx_model6a.wav", 9, &a.remarks[13]));
  c.push_back(sound("sfx_model6b.wav", 9, &a.remarks[14]));
  c.push_back(sound("sfx_model7a.wav", 9, &a.remarks[10]));
  c.push_back(sound("sfx_model7b.wav", 9, &a.remarks[11]));
  c.push_back(sound("sfx_model8.wav", 9, &a.remarks[12]));

  // 10: the contestant's answers in (Devu, No Devu) pairs; the three voices
  // with a single recording hold it in both places. Then the embossed
  // background's height and light images, loaded by the background itself.
  c.push_back(sound("player_M_devu.wav", 10, &a.playerVoices[0]));
  // Even slots hold the Devu answer and odd slots the No Devu answer, two per voice: M uses 0 and
  // 1, F uses 2 and 3.
  c.push_back(sound("player_M_nodevu.wav", 10, &a.playerVoices[1]));
  c.push_back(sound("player_F_devu.wav", 10, &a.playerVoices[2]));
  c.push_back(sound("player_F_nodevu.wav", 10, &a.playerVoices[3]));
  c.push_back(sound("player_A_nodevu.wav", 10, &a.playerVoices[4]));
  // Repeating the same file makes two separate entries, so loadSound reads it twice into two
  // distinct chunks. freeAssets then frees each slot once, and neither slot frees the other's
  // chunk.
  c.push_back(sound("player_A_nodevu.wav", 10, &a.playerVoices[5]));
  c.push_back(sound("player_D_nodevu.wav", 10, &a.playerVoices[6]));
  c.push_back(sound("player_D_nodevu.wav", 10, &a.playerVoices[7]));
  c.push_back(sound("player_R_nodevu.wav", 10, &a.playerVoices[8]));
  c.push_back(sound("player_R_nodevu.wav", 10, &a.playerVoices[9]));
  // These handles point at the emboss module's own pictures. During the walk loadEntry only checks
  // that the two files can be opened. buildEmbossMap then loads both after group 10,
  // checkEmbossImages stops the game if either handle is still null, and freeAssets leaves them to
  // freeEmbossMap.
  c.push_back({"bgh.png", Kind::EmbossImage, 10, 320, 240, &heightImage, nullptr, nullptr});
  c.push_back({"bgt.png", Kind::EmbossImage, 10, 200, 200, &lightImage, nullptr, nullptr});
  return c;
}

}  // namespace

// The table is built once, on the first call, into a function-local static, and every later caller
// gets that same vector. The loader, the name lookup and the free walk therefore always see the
// same entries in the same order.
const std::vector<CatalogueEntry>& catalogue() {
  static const std::vector<CatalogueEntry> entries = build();
  return entries;
}
