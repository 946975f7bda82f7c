/*
 * Encodes a mono float buffer as Ogg Vorbis in memory and writes the result to disk in one go.
 * WriteOgg starts the encoder, feeds it blocks of samples and closes the stream with an empty
 * block. Inside, samples become analysis blocks, then packets, then pages, whose bytes pile up in
 * one vector. Start must succeed before Write is called, and the output file is opened only after
 * encoding, so refused settings leave an existing file untouched.
 */
#include "OggFile.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "Synth.h"

namespace Vesmora {

namespace {

// Fixed, so two runs write the same bytes.
constexpr int kStreamSerial = 0x56534d52;
// Samples handed to the encoder at a time.
constexpr int kBlock = 1024;

// The encoder's state, released in reverse order of making whatever happens.
class VorbisEncoder {
 public:
  VorbisEncoder() {
    vorbis_info_init(&info_);
    vorbis_comment_init(&comment_);
    ogg_stream_init(&stream_, kStreamSerial);
  }
  ~VorbisEncoder() {
    // Start sets these two up only once the settings are accepted; after a refusal there is
    // nothing here to clear.
    if (started_) {
      vorbis_block_clear(&block_);
      vorbis_dsp_clear(&dsp_);
    }
    vorbis_comment_clear(&comment_);
    ogg_stream_clear(&stream_);
    // Last, because dsp_ keeps a pointer to info_ while it lives.
    vorbis_info_clear(&info_);
  }
  // A copy would share the library's heap pointers, and both destructors would free them.
  VorbisEncoder(const VorbisEncoder&) = delete;
  VorbisEncoder& operator=(const VorbisEncoder&) = delete;

  bool Start(float quality) {
    if (vorbis_encode_init_vbr(&info_, 1, kSampleRate, quality) != 0) return false;
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    started_ = true;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&dsp_, &comment_, &header, &comments, &codebooks);
    ogg_stream_packetin(&stream_, &header);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    // The headers end a page of their own, as the format asks.
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page) != 0) Append(page);
    return true;
  }

  // Feeds samples (none: the end of the stream) and collects every finished page.
  void Write(const float* samples, int count) {
    if (count > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp_, count);
      for (int i = 0; i < count; ++i) buffer[0][i] = std::clamp(samples[i], -1.0f, 1.0f);
    }
    // A count of 0 is how the library is told that the stream has ended.
    vorbis_analysis_wrote(&dsp_, count);
    // One call may yield no block or several, as the library holds samples back until a window is
    // full.
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
        ogg_stream_packetin(&stream_, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&stream_, &page) != 0) Append(page);
      }
    }
    if (count == 0) {
      ogg_page page;
      while (ogg_stream_flush(&stream_, &page) != 0) Append(page);
    }
  }

  const std::vector<unsigned char>& Bytes() const { return bytes_; }

 private:
  void Append(const ogg_page& page) {
    // The page points into the stream's own buffers, which later calls reuse, so its bytes are
    // copied at once.
    bytes_.insert(bytes_.end(), page.header, page.header + page.header_len);
    bytes_.insert(bytes_.end(), page.body, page.body + page.body_len);
  }

  vorbis_info info_{};
  vorbis_comment comment_{};
  vorbis_dsp_state dsp_{};
  vorbis_block block_{};
  ogg_stream_state stream_{};
  bool started_ = false;
  std::vector<unsigned char> bytes_;
};

}  // namespace

bool WriteOgg(const std::string& path, const std::vector<float>& samples, float quality) {
  VorbisEncoder encoder;
  if (!encoder.Start(quality)) {
    std::fprintf(stderr, "soundgen: the Vorbis encoder refused quality %.2f for %s\n", quality, path.c_str());
    return false;
  }
  // 3000 samples go in as 1024, 1024 and 952; an empty vector skips straight to the end mark.
  for (std::size_t at = 0; at < samples.size(); at += kBlock)
    encoder.Write(samples.data() + at, static_cast<int>(std::min<std::size_t>(kBlock, samples.size() - at)));
  encoder.Write(nullptr, 0);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(encoder.Bytes().data()), static_cast<std::streamsize>(encoder.Bytes().size()));
  // A failed open also makes the write fail, so one test covers both.
  if (!out) {
    std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace Vesmora
