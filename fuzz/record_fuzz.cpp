// The binary record decoder, with an encode/decode round trip of whatever it accepts.
#include "support/records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gloam::fuzz::checkRoundTrip({data, size});
  return 0;
}
