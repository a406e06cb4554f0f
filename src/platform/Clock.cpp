#include "platform/Clock.h"

#include <chrono>

namespace platform {

double MicroSeconds() {
  using namespace std::chrono;
  return duration<double, std::micro>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace platform
