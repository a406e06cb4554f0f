#pragma once

#include <cstdint>

// The application's version and the format versions it writes and accepts.
struct AppVers {
  int32_t Appl = 309;  // shown as 3.09
  int32_t aRel = 1;
  int32_t IniC = 290;  // Vlkr.ini
  int32_t SavC = 280;  // .sav
  int32_t SrcC = 302;  // src.vkd written
  int32_t SrcL = 290;  // oldest src.vkd accepted
  int32_t ArcC = 163;  // arc.vkd written
  int32_t ArcL = 163;  // oldest arc.vkd accepted
};
