// Input bytes to keys: escape sequences, UTF-8, Backspace and Enter, the lone Esc.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/key_decoder.h"

namespace {

// A source that hands out `bytes` in order; kNoByte entries stand for "nothing came in time".
// After the last entry the input has ended.
class ScriptedSource {
 public:
  explicit ScriptedSource(std::vector<int> bytes) : bytes_(std::move(bytes)) {}
  int operator()(int timeoutMs) {
    timeouts.push_back(timeoutMs);
    if (position_ >= bytes_.size()) return kInputEnded;
    return bytes_[position_++];
  }
  std::vector<int> timeouts;

 private:
  std::vector<int> bytes_;
  std::size_t position_ = 0;
};

std::vector<int> bytesOf(const std::string& text) {
  return std::vector<int>(reinterpret_cast<const unsigned char*>(text.data()),
                          reinterpret_cast<const unsigned char*>(text.data()) + text.size());
}

// The keys of `bytes`, each as a text, up to the end of the input.
std::vector<Text> keysOf(std::vector<int> bytes, KeyTiming timing = KeyTiming::typed) {
  KeyDecoder decoder{ScriptedSource(std::move(bytes)), timing};
  std::vector<Text> keys;
  for (;;) {
    const Text key = decoder.next(0);
    if (decoder.ended()) return keys;
    if (!key.empty()) keys.push_back(key);
  }
}

Text extended(int scanCode) { return Text{'\0', static_cast<char>(scanCode)}; }

TEST(KeyDecoder, EscapeSequencesGiveExtendedKeys) {
  struct Case {
    const char* bytes;
    int scanCode;
  };
  const Case cases[] = {
      {"\x1bOP", 59},    {"\x1bOQ", 60},    {"\x1bOR", 61},    {"\x1bOS", 62},    {"\x1b[11~", 59},
      {"\x1b[14~", 62},  {"\x1b[15~", 63},  {"\x1b[17~", 64},  {"\x1b[18~", 65},  {"\x1b[19~", 66},
      {"\x1b[20~", 67},  {"\x1b[21~", 68},  {"\x1b[[A", 59},   {"\x1b[[E", 63},   {"\x1b[23~", 133},
      {"\x1b[24~", 134}, {"\x1b[A", 72},    {"\x1b[B", 80},    {"\x1b[C", 77},    {"\x1b[D", 75},
      {"\x1bOA", 72},    {"\x1bOB", 80},    {"\x1bOC", 77},    {"\x1bOD", 75},    {"\x1b[H", 71},
      {"\x1b[F", 79},    {"\x1bOH", 71},    {"\x1bOF", 79},    {"\x1b[1~", 71},   {"\x1b[7~", 71},
      {"\x1b[4~", 79},   {"\x1b[8~", 79},   {"\x1b[2~", 82},   {"\x1b[3~", 83},   {"\x1b[5~", 73},
      {"\x1b[6~", 81},   {"\x1b[1;5A", 72}, {"\x1b[1;2P", 59}, {"\x1b[3;5~", 83},
      {"\x1b[0000000011~", 59},  // leading zeros of any length
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keysOf(bytesOf(c.bytes)), std::vector<Text>{extended(c.scanCode)})
        << testing::PrintToString(std::string(c.bytes));
  }
}

TEST(KeyDecoder, OrdinaryBytes) {
  struct Case {
    std::string bytes;
    std::vector<Text> keys;
  };
  const Case cases[] = {
      {"ab", {"a", "b"}},
      {"\x7f\x08", {"\b", "\b"}},  // both Backspace forms
      {"a\nb\rc\r\nd", {"a", "\r", "b", "\r", "c", "\r", "d"}},
      {"\r\r\n\n", {"\r", "\r", "\r"}},  // CR, CR LF, LF
      {"\t", {"\t"}},
      {"\xc3\xa9\xc3\xbc\xc2\xa3", {"\x82", "\x81", "\x9c"}},  // é ü £
      {"\xe2\x95\x94", {"\xc9"}},                              // a box corner
      {"\xe2\x82\xac"
       "x",
       {kUnshownCharacterKey, "x"}},  // the euro sign has no byte: refused
      {"\xf0\x9f\x98\x80", {kUnshownCharacterKey}},  // nor has an emoji
      // Bytes that start no valid UTF-8 sequence are code page 437: "M\x81ller" is Müller.
      {"M\x81ller", {"M", "\x81", "l", "l", "e", "r"}},
      {"\xc3"
       "x",
       {"\xc3", "x"}},                            // a lead without its continuation
      {"\x80y", {"\x80", "y"}},                   // a stray continuation byte
      {"\xe2\x82x", {"\xe2", "\x82", "x"}},       // a sequence cut short
      {"\xc0\xaf\xe0\x80\x80", {"\xc0", "\xaf", "\xe0", "\x80", "\x80"}},  // overlong forms
      {"\xed\xa0\x80", {"\xed", "\xa0", "\x80"}},  // a surrogate
      {"\xf4\x90\x80\x80", {"\xf4", "\x90", "\x80", "\x80"}},  // beyond U+10FFFF
      {"\xff\xfe", {"\xff", "\xfe"}},
      {std::string("\0z", 2), {extended(3), "z"}},  // NUL is Ctrl-@, an extended key
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keysOf(bytesOf(c.bytes)), c.keys) << testing::PrintToString(c.bytes);
  }
}

// Esc alone is Esc; typed, what follows it within the escape timeout makes it part of one key.
TEST(KeyDecoder, EscIsLoneOnlyWhenNothingFollowsInTime) {
  struct Case {
    std::vector<int> bytes;
    std::vector<Text> typed;
    std::vector<Text> redirected;
  };
  const Case cases[] = {
      {{27}, {"\x1b"}, {"\x1b"}},
      {{27, kNoByte, 'a'}, {"\x1b", "a"}, {"\x1b", "a"}},
      {{27, 27, '[', 'A'}, {"\x1b", extended(72)}, {"\x1b", extended(72)}},
      {{27, '\r'}, {"\x1b", "\r"}, {"\x1b", "\r"}},
      // Alt with a letter, digit or sign: the PC's Alt key; with any other character no key.
      {{27, 'x'}, {extended(45)}, {"\x1b", "x"}},
      {{27, 'Q', 'z'}, {extended(16), "z"}, {"\x1b", "Q", "z"}},
      {{27, '1'}, {extended(120)}, {"\x1b", "1"}},
      {{27, '='}, {extended(131)}, {"\x1b", "="}},
      {{27, '#', 'z'}, {"z"}, {"\x1b", "#", "z"}},
      {{27, 0xC3, 0xA9, 'z'}, {"z"}, {"\x1b", "\x82", "z"}},
      {{27, 127}, {}, {"\x1b", "\b"}},
      // Cut short: typed, one key that nothing takes; redirected, the bytes are keys.
      {{27, '[', kNoByte, 'A'}, {"A"}, {"\x1b", "[", "A"}},
      {{27, 'O', kNoByte}, {}, {"\x1b", "O"}},
      {{27, '[', '1', kNoByte}, {}, {"\x1b", "[", "1"}},
      {{27, '[', '1', '\r'}, {"\r"}, {"\x1b", "[", "1", "\r"}},
      // A sequence of no known key is dropped, however long its number.
      {{27, '[', '9', '9', '~', 'z'}, {"z"}, {"z"}},
      {{27, 'O', 'Z', 'z'}, {"z"}, {"z"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keysOf(c.bytes, KeyTiming::typed), c.typed) << testing::PrintToString(c.bytes);
    EXPECT_EQ(keysOf(c.bytes, KeyTiming::redirected), c.redirected)
        << testing::PrintToString(c.bytes);
  }
  EXPECT_EQ(keysOf(bytesOf("\x1b[99999999999~abc\n")), (std::vector<Text>{"a", "b", "c", "\r"}))
      << "ten or more digits";
  EXPECT_EQ(keysOf(bytesOf("\x1b[" + std::string(14, '9') + "~q")), std::vector<Text>{"q"});
}

TEST(KeyDecoder, WaitsTheEscapeTimeoutOnlyInsideASequence) {
  ScriptedSource source({'a', 27, '[', 'A'});
  KeyDecoder decoder{std::ref(source), KeyTiming::typed};
  EXPECT_EQ(decoder.next(-1), "a");
  EXPECT_EQ(decoder.next(0), extended(72));
  EXPECT_EQ(source.timeouts, (std::vector<int>{-1, 0, kEscapeTimeoutMs, kEscapeTimeoutMs}));
}

TEST(KeyDecoder, NothingWaitingGivesEmptyAndEndedInputGivesEscEveryTime) {
  ScriptedSource source({kNoByte, 'k'});
  KeyDecoder decoder{std::ref(source), KeyTiming::typed};
  EXPECT_EQ(decoder.next(0), "");
  EXPECT_FALSE(decoder.ended());
  EXPECT_EQ(decoder.next(0), "k");
  for (int call = 0; call < 3; ++call) {
    EXPECT_EQ(decoder.next(-1), "\x1b");
    EXPECT_TRUE(decoder.ended());
  }
  const std::size_t asked = source.timeouts.size();
  decoder.next(-1);
  EXPECT_EQ(source.timeouts.size(), asked) << "ended input is not asked again";
}

TEST(KeyDecoder, TheLastKeyBeforeTheEndIsARealKey) {
  struct Case {
    std::vector<int> bytes;
    Text last;
  };
  for (const Case& c : {Case{{'y'}, "y"}, Case{{27}, "\x1b"}, Case{{'\r', '\n'}, "\r"}}) {
    KeyDecoder decoder{ScriptedSource(c.bytes), KeyTiming::typed};
    EXPECT_EQ(decoder.next(-1), c.last);
    EXPECT_FALSE(decoder.ended()) << testing::PrintToString(c.bytes);
    EXPECT_EQ(decoder.next(-1), "\x1b");
    EXPECT_TRUE(decoder.ended()) << testing::PrintToString(c.bytes);
  }
}

}  // namespace

namespace {

// Redirected input that never gives an ordinary key (a device of NULs) ends after
// kIdleByteLimit bytes; an ordinary key starts the count again. Typed input never ends so.
TEST(KeyDecoder, ARunOfBytesWithoutAnOrdinaryKeyEndsRedirectedInput) {
  struct Case {
    KeyTiming timing;
    std::vector<int> head;  // before the endless NULs
    long nulKeys;           // NUL keys given before the end (-1: no end)
  };
  const Case cases[] = {
      {KeyTiming::redirected, {}, kIdleByteLimit - 1},
      {KeyTiming::redirected, {0, 0, 'y'}, kIdleByteLimit + 1},
      {KeyTiming::redirected, {27, '[', 'A'}, kIdleByteLimit - 4},
      {KeyTiming::typed, {}, -1},
  };
  for (const Case& c : cases) {
    std::size_t given = 0;
    KeyDecoder decoder{[&](int) {
                         const int byte = given < c.head.size() ? c.head[given] : 0;
                         ++given;
                         return byte;
                       },
                       c.timing};
    long nulKeys = 0;
    for (long key = 0; key < 3 * kIdleByteLimit && !decoder.ended(); ++key) {
      if (decoder.next(-1) == extended(3)) ++nulKeys;
    }
    EXPECT_EQ(decoder.ended() ? nulKeys : -1, c.nulKeys) << "case " << (&c - cases);
    if (decoder.ended()) {
      EXPECT_EQ(decoder.next(-1), "\x1b");
    }
  }
}

}  // namespace
