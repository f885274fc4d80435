// OGG clips, checked against files made here by libvorbis's encoder from a synthesised tone.
#include <gtest/gtest.h>

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"

namespace {

// Runs a 16-bit clip through libvorbis and collects the finished Ogg pages as bytes in memory.
// Packets go from the analysis state through the bitrate manager into the Ogg stream, and the
// write lambda appends each page's header and then its body.
std::vector<std::uint8_t> encodeOgg(const engine::AudioClip& clip) {
  std::vector<std::uint8_t> out;
  auto write = [&](const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };
  vorbis_info info;
  vorbis_info_init(&info);
  vorbis_encode_init_vbr(&info, clip.channels, clip.sampleRate, 0.5f);
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);
  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  // Flushing closes the page after the three header packets, because Vorbis audio must begin on a
  // fresh page.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page)) write(page);

  const int frames = clip.frames();
  float** buffer = vorbis_analysis_buffer(&dsp, frames);
  // The clip is interleaved and libvorbis wants one float array per channel: in stereo, frame 3 of
  // channel 1 comes from samples[7], and -32768 becomes -1.0.
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < clip.channels; ++c)
      buffer[c][i] =
          static_cast<float>(clip.samples[static_cast<std::size_t>(i) * clip.channels + c]) / 32768.0f;
  vorbis_analysis_wrote(&dsp, frames);
  // A zero count marks the end of input; without it the encoder would keep waiting and the final
  // block would never come out.
  vorbis_analysis_wrote(&dsp, 0);
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    ogg_packet packet;
    while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
      ogg_stream_packetin(&stream, &packet);
      while (ogg_stream_pageout(&stream, &page)) write(page);
    }
  }
  while (ogg_stream_flush(&stream, &page)) write(page);
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

double rms(const std::vector<std::int16_t>& s) {
  double sum = 0;
  for (auto v : s) sum += static_cast<double>(v) * v;
  return std::sqrt(sum / static_cast<double>(s.size()));
}

TEST(OggClip, DecodesAnEncodedTone) {
  const auto tone =
      engine::ClipSynth::tone({.frequency = 440, .seconds = 0.5f, .amplitude = 0.5f, .channels = 2});
  const auto bytes = encodeOgg(tone);
  const auto clip = engine::decodeClip(bytes, "music.ogg");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->channels, 2);
  EXPECT_EQ(clip->sampleRate, 44100);
  // Lossy coding changes individual samples, so length is compared within 64 frames and loudness
  // within 5 percent.
  EXPECT_NEAR(clip->frames(), tone.frames(), 64);
  EXPECT_NEAR(rms(clip->samples) / rms(tone.samples), 1.0, 0.05);
}

}  // namespace
