// The offscreen context of the headless game made with EGL alone, apart from
// the game and its backend: the baseline the start-up figures are set against.
#pragma once

// Mesa through EGL on the surfaceless platform, an 800 x 600 pbuffer of 5/6/5
// colour and 16-bit depth, desktop OpenGL, made current; false on failure.
bool MakeBareContext();
