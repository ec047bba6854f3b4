// Loading the game's shared images and sounds in two stages around the intro, with the loading
// screen's bar moved and shown once per asset.
#pragma once

// Prepares the loading screen, loads the intro's click and makes the intro current.
int LoadData();
// Every shared sound and image, the high scores, the title screen and the board's statics: 92 steps.
int LoadData2();

// The steps of the two stages that the test kit and the board harness take too, so their game
// loads as the player's does. The first stage's: the loading screen's background, bar, caption
// and title logo, and the click of the intro and of the loading screen's button.
void LoadLoadingScreen();
// The second stage's shared sounds and images, each a step of the bar, after the frame counts of
// the item animations that size the gem strips.
void LoadSharedAssets();
// The second stage's last: the board's statics (gem and cell images, its sound channels) and the
// pointer's snowflake trail.
void PrepareBoardAndPointer();

// The number of bar steps LoadData2 makes.
constexpr int LOADING_STEPS = 92;
