// The key decoder over any byte stream, with "nothing came in time" anywhere in it: every key
// is a byte or NUL and a scan code, the source is asked only with the caller's wait or the
// escape timeout, the stream's end is reached, and after it the decoder gives Esc for ever
// without asking the source again.
//
// Input: the first byte picks typed (even) or redirected (odd) timing; after it every byte is
// a byte of the stream, except 0xFF: 0xFF 0xFF is the byte 0xFF, 0xFF and any other byte is
// a wait in which nothing came.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const KeyTiming timing = data[0] % 2 == 0 ? KeyTiming::typed : KeyTiming::redirected;
  size_t position = 1;
  size_t asked = 0;
  int askedWith = 0;
  bool endGiven = false;
  auto source = [&](int timeoutMs) {
    ++asked;
    if (timeoutMs != askedWith && timeoutMs != kEscapeTimeoutMs) std::abort();
    if (endGiven) std::abort();  // the end is final
    if (position >= size) {
      endGiven = true;
      return kInputEnded;
    }
    const int byte = data[position++];
    if (byte != 0xFF) return byte;
    if (position >= size) return kNoByte;
    return data[position++] == 0xFF ? 0xFF : kNoByte;
  };
  KeyDecoder decoder{source, timing};
  // Every call takes a byte or meets a wait or the end; no more calls than that can be needed.
  for (size_t call = 0; call <= size + 1 && !decoder.ended(); ++call) {
    askedWith = call % 3 == 0 ? 0 : -1;
    const Text key = decoder.next(askedWith);
    const bool validKey = key.size() == 1 || (key.size() == 2 && key[0] == '\0');
    if (!validKey && !(key.empty() && !decoder.ended())) std::abort();
  }
  if (!decoder.ended()) std::abort();
  const size_t askedAtEnd = asked;
  for (int again = 0; again < 3; ++again) {
    if (decoder.next(-1) != "\x1b" || !decoder.ended()) std::abort();
  }
  if (asked != askedAtEnd) std::abort();
  return 0;
}
