// Encode and decode of about 10 MB of mixed values, the mix of a large board file.
#include <benchmark/benchmark.h>

#include "common/filebuffer.h"

namespace {

constexpr int kRecords = 10 * 1024 * 1024 / 32;  // a record below is 32 bytes

void Fill(common::TFileBuffer& buf) {
  for (int i = 0; i < kRecords; ++i) {
    common::PutInt(buf, i % 30000 - 15000);
    common::PutReal(buf, (i % 100000) * 0.125 - 4000.0);
    common::PutReal(buf, (i % 777) * 1.5);
    common::PutColor(buf, static_cast<common::TColor>(i * 2654435761u) & 0xFFFFFF);
    common::PutBool(buf, i & 1);
    common::PutString(buf, "Сеть_0042");
    common::PutInt(buf, i % 7);
    common::PutReal(buf, 2.54);
  }
}

// The buffer is reused so that the figure is the codec's, not the kernel's: a fresh 10 MB
// array costs thousands of page faults, which on a virtual machine outweigh the encoding.
void BM_Encode(benchmark::State& state) {
  common::TFileBuffer buf;
  for (auto _ : state) {
    common::CreateFileBuffer(buf);
    Fill(buf);
    benchmark::DoNotOptimize(buf.bytes.data());
    state.SetBytesProcessed(state.bytes_processed() + static_cast<int64_t>(buf.bytes.size()));
  }
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond);

void BM_Decode(benchmark::State& state) {
  common::TFileBuffer src;
  Fill(src);
  for (auto _ : state) {
    src.position = -1;
    double sum = 0;
    for (int i = 0; i < kRecords; ++i) {
      sum += common::GetInt(src);
      sum += common::GetReal(src);
      sum += common::GetReal(src);
      sum += common::GetColor(src);
      sum += common::GetBool(src);
      sum += static_cast<double>(common::GetString(src).size());
      sum += common::GetInt(src);
      sum += common::GetReal(src);
    }
    benchmark::DoNotOptimize(sum);
    state.SetBytesProcessed(state.bytes_processed() + static_cast<int64_t>(src.bytes.size()));
  }
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);

}  // namespace
