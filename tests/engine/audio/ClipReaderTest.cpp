/*
 * Checks that sound bytes become 16-bit clips, that damaged input is refused with a log line
 * naming the clip, and that synthesised clips come out as asked. The small writers at the top
 * build a WAV byte by byte, so that a test can make a single header field wrong. Other tests send
 * a synthesised tone through the WAV writer and back, or through a temporary assets folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <filesystem>
#include <fstream>

namespace {

using Bytes = std::vector<std::uint8_t>;
using engine::ClipSynth;

// WAV numbers are stored low byte first: 22050 is 0x5622 and is written as 22 56.
void put16(Bytes& b, unsigned v) { b.push_back(v & 0xFF), b.push_back((v >> 8) & 0xFF); }
void put32(Bytes& b, unsigned v) { put16(b, v & 0xFFFF), put16(b, v >> 16); }
// The array of five admits only literals of four letters and the closing zero, which is not
// written.
void tag(Bytes& b, const char (&t)[5]) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
}

// A hand-built WAV: fmt chunk fields, then a data chunk of `data` (its size as given).
Bytes wav(unsigned format, unsigned channels, unsigned rate, unsigned bits, const Bytes& data,
          unsigned blockAlign = 0, long dataSize = -1) {
  // The defaults 0 and -1 ask for the correct values, such as 2 × 16 / 8 = 4 for 16-bit stereo.
  // Anything else is written as given, which is how a test makes the header lie.
  if (blockAlign == 0) blockAlign = channels * bits / 8;
  Bytes b;
  tag(b, "RIFF");
  put32(b, 0);  // readers do not rely on the RIFF size
  tag(b, "WAVE");
  tag(b, "LIST");  // an unrelated chunk of odd length, padded, to be skipped
  // The size says 3 but four bytes follow: the pad byte is not counted. A reader that skips only 3
  // would look for the format chunk one byte too early.
  put32(b, 3);
  b.insert(b.end(), {'a', 'b', 'c', 0});
  tag(b, "fmt ");
  put32(b, 16);
  put16(b, format);
  put16(b, channels);
  put32(b, rate);
  put32(b, rate * blockAlign);
  put16(b, blockAlign);
  put16(b, bits);
  tag(b, "data");
  put32(b, dataSize < 0 ? static_cast<unsigned>(data.size()) : static_cast<unsigned>(dataSize));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

TEST(ClipReader, ReadsEightBitMonoAndSixteenBitStereo) {
  const auto mono = engine::decodeClip(wav(1, 1, 8000, 8, {0, 128, 255}), "mono8");
  ASSERT_TRUE(mono);
  EXPECT_EQ(mono->channels, 1);
  EXPECT_EQ(mono->sampleRate, 8000);
  // 8-bit samples are unsigned with silence at 128, so the result is (v - 128) × 256: 0 gives
  // -32768 and 255 gives 127 × 256 = 32512.
  EXPECT_EQ(mono->samples, (std::vector<std::int16_t>{-32768, 0, 32512}));

  // Two frames: (1, -1), (32767, -32768); a trailing half frame is dropped.
  const auto stereo =
      engine::decodeClip(wav(1, 2, 22050, 16, {1, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0x80, 9}), "st16");
  ASSERT_TRUE(stereo);
  EXPECT_EQ(stereo->channels, 2);
  // A stereo frame takes 4 bytes, so the 9 bytes hold two frames and one byte over.
  EXPECT_EQ(stereo->frames(), 2);
  EXPECT_EQ(stereo->samples, (std::vector<std::int16_t>{1, -1, 32767, -32768}));
}

TEST(ClipReader, SynthesisedClipSurvivesTheWavWriter) {
  const auto tone = ClipSynth::tone({.frequency = 300, .seconds = 0.1f, .sampleRate = 16000, .channels = 2});
  const auto back = engine::decodeClip(ClipSynth::encodeWav(tone), "tone");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->sampleRate, 16000);
  EXPECT_EQ(back->channels, 2);
  // The writer stores 16-bit samples unchanged, so they must match exactly and not just closely.
  EXPECT_EQ(back->samples, tone.samples);
  EXPECT_NEAR(back->length(), 0.1f, 1e-4f);
}

TEST(ClipReader, RejectsDamagedAndUnsupportedFilesWithALogLine) {
  const Bytes pcm{0, 0, 0, 0};
  Bytes truncatedHeader = wav(1, 1, 8000, 16, pcm);
  // The RIFF header and the padded chunk take 12 bytes each and the format chunk's own header 8,
  // so 40 leaves 8 of its 16 bytes.
  truncatedHeader.resize(40);  // inside the format chunk
  // The first text is also the clip's name, which has to appear in the log; the last is part of
  // the expected error. Most cases differ from a good WAV in one way only, so that each reaches
  // its own check: the block size case says 7 where 2 is right.
  const struct {
    const char* what;
    Bytes bytes;
    const char* logged;
  } cases[] = {
      {"empty", {}, "neither a WAV nor an OGG"},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, "neither a WAV nor an OGG"},
      {"riff but not wave", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "no RIFF WAVE header"},
      {"chunk past the end", truncatedHeader, "runs past the end"},
      {"data longer than file", wav(1, 1, 8000, 16, pcm, 0, 1000), "runs past the end"},
      {"compressed", wav(2, 1, 8000, 16, pcm), "not PCM"},
      {"24-bit", wav(1, 1, 8000, 24, {0, 0, 0}), "24-bit"},
      {"three channels", wav(1, 3, 8000, 16, {0, 0, 0, 0, 0, 0}), "3 channels"},
      {"zero rate", wav(1, 1, 0, 16, pcm), "sample rate 0"},
      {"block size lies", wav(1, 1, 8000, 16, pcm, 7), "block size"},
      {"no samples", wav(1, 1, 8000, 16, {}), "no samples"},
      {"ogg garbage", Bytes{'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6, 7, 8}, "could not be decoded"},
  };
  // The errors are expected, so they are kept off the console. The loop uses EXPECT and not
  // ASSERT, because leaving early would skip the line that turns the echo back on.
  engine::Log::setEchoToStderr(false);
  for (const auto& c : cases) {
    // A new capture in each round, so that a line from an earlier case cannot satisfy a later one.
    engine::LogCapture log;
    EXPECT_FALSE(engine::decodeClip(c.bytes, c.what)) << c.what;
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, c.logged)) << c.what;
    EXPECT_TRUE(log.contains(c.what)) << "the log names the clip: " << c.what;
  }
  engine::Log::setEchoToStderr(true);
}

TEST(ClipReader, LoadsClipsFromTheAssetsFolder) {
  // The process id keeps test runs at the same time out of each other's folders.
  const auto root = std::filesystem::temp_directory_path() / ("clips-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "sounds");
  const auto bytes = ClipSynth::encodeWav(ClipSynth::tone({.seconds = 0.05f}));
  // The stream is a temporary and closes at the end of the statement, so the whole clip is on disk
  // before it is loaded.
  std::ofstream(root / "sounds/coin.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const engine::Resources assets(root);
  const auto clip = engine::loadClip(assets, "sounds/coin.wav");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, "sounds/coin.wav");
  // 0.05 s at the default rate of 44100 gives 2205 frames.
  EXPECT_EQ(clip->frames(), 2205);

  engine::LogCapture log;
  EXPECT_FALSE(engine::loadClip(assets, "sounds/horn.wav"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "\"sounds/horn.wav\" is not in the assets"));
  std::filesystem::remove_all(root);
}

TEST(ClipSynth, NoiseIsRepeatableAndToneKeepsItsPeak) {
  const auto a = ClipSynth::noise({.seconds = 0.05f, .seed = 7});
  const auto b = ClipSynth::noise({.seconds = 0.05f, .seed = 7});
  const auto c = ClipSynth::noise({.seconds = 0.05f, .seed = 8});
  EXPECT_EQ(a.samples, b.samples);
  EXPECT_NE(a.samples, c.samples);

  // A square wave without a fade stays at its full amplitude, so the peak can be checked exactly.
  const auto tone = ClipSynth::tone({.frequency = 100,
                                     .seconds = 0.1f,
                                     .amplitude = 0.25f,
                                     .waveform = engine::Waveform::Square,
                                     .fadeSeconds = 0});
  int peak = 0;
  for (auto s : tone.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_EQ(peak, 8192);  // 0.25 of full scale
  EXPECT_EQ(tone.frames(), 4410);
}

}  // namespace
