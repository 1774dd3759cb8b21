// Both ciphers in CBC over 100 MB, encrypting and decrypting, against OpenSSL's bf-cbc and
// des-cbc (legacy provider) in the same process on the same buffer, one thread. Each side
// copies the input into its work buffer and then encrypts or decrypts it in place; ours
// also builds or takes apart the container around the data, as the program does. Times
// are the thread's processor time (both sides run on the calling thread alone), the best of
// GLIM_BENCH_RUNS runs (default 7), the runs of all sides in a shuffled order; the table at
// the end gives OpenSSL's time divided by ours (above 1.0: we are faster).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../PeerRatio.h"
#include "crypto/clsBlowfish.h"
#include "crypto/clsDES.h"

namespace {
constexpr qsizetype kDataSize = 100 * 1000 * 1000;
constexpr qsizetype kContainerSize = (kDataSize + 12 + 7) / 8 * 8;

const QByteArray& sourceData() {
  static const QByteArray data = [] {
    QByteArray bytes(kDataSize, Qt::Uninitialized);
    uint32_t x = 2463534242u;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      bytes[i] = char(x);
    }
    return bytes;
  }();
  return data;
}

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

enum class Cipher { Blowfish, DES };

// A work buffer of the container's size whose pages are already in place, as on the
// OpenSSL side, so that neither side pays for first touches inside the timing.
QByteArray preparedBuffer() {
  QByteArray work(kContainerSize, '\0');
  return work;
}
const QByteArray kKey16 = QByteArray::fromHex("0123456789abcdeff0e1d2c3b4a59687");

std::unique_ptr<clsCryptContainer> ours(Cipher cipher) {
  std::unique_ptr<clsCryptContainer> c;
  if (cipher == Cipher::Blowfish)
    c = std::make_unique<clsBlowfish>();
  else
    c = std::make_unique<clsDES>();
  c->setKey(cipher == Cipher::Blowfish ? kKey16 : kKey16.left(8));
  return c;
}

// A container of the data, encrypted by us, for the decryption runs of both sides (the
// cipher bytes of both algorithms decrypt alike: the work does not depend on the key).
const QByteArray& container(Cipher cipher) {
  static std::map<Cipher, QByteArray> made;
  auto it = made.find(cipher);
  if (it == made.end()) {
    QByteArray bytes = sourceData();
    ours(cipher)->EncryptByte(bytes);
    it = made.emplace(cipher, bytes).first;
  }
  return it->second;
}

void oursEncrypt(benchmark::State& state, Cipher cipher) {
  auto c = ours(cipher);
  QByteArray work = preparedBuffer();
  for (auto _ : state) {
    const double start = threadSeconds();
    work.resize(kDataSize);
    std::memcpy(work.data(), sourceData().constData(), kDataSize);
    c->EncryptByte(work);
    benchmark::DoNotOptimize(work.data());
    state.SetIterationTime(threadSeconds() - start);
  }
  state.SetBytesProcessed(state.iterations() * kDataSize);
}

void oursDecrypt(benchmark::State& state, Cipher cipher) {
  auto c = ours(cipher);
  const QByteArray& input = container(cipher);
  QByteArray work = preparedBuffer();
  for (auto _ : state) {
    const double start = threadSeconds();
    work.resize(input.size());
    std::memcpy(work.data(), input.constData(), input.size());
    c->DecryptByte(work);
    benchmark::DoNotOptimize(work.data());
    state.SetIterationTime(threadSeconds() - start);
  }
  state.SetBytesProcessed(state.iterations() * kDataSize);
}

void opensslRun(benchmark::State& state, Cipher cipher, bool encrypt) {
  static OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
  static OSSL_PROVIDER* standard = OSSL_PROVIDER_load(nullptr, "default");
  if (!legacy || !standard) {
    state.SkipWithError("OpenSSL's legacy provider is missing");
    return;
  }
  EVP_CIPHER* type = EVP_CIPHER_fetch(nullptr, cipher == Cipher::Blowfish ? "BF-CBC" : "DES-CBC", nullptr);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  const unsigned char iv[8] = {};
  const auto* key = reinterpret_cast<const unsigned char*>(kKey16.constData());
  // The same amount as our container: the data and its head, filled up to whole blocks.
  const QByteArray& input = encrypt ? sourceData() : container(cipher);
  QByteArray work = preparedBuffer();
  for (auto _ : state) {
    const double start = threadSeconds();
    std::memcpy(work.data(), input.constData(), input.size());
    EVP_CipherInit_ex2(ctx, type, key, iv, encrypt ? 1 : 0, nullptr);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    int written = 0;
    auto* p = reinterpret_cast<unsigned char*>(work.data());
    EVP_CipherUpdate(ctx, p, &written, p, int(work.size()));
    benchmark::DoNotOptimize(p);
    state.SetIterationTime(threadSeconds() - start);
  }
  state.SetBytesProcessed(state.iterations() * kDataSize);
  EVP_CIPHER_CTX_free(ctx);
  EVP_CIPHER_free(type);
}

double minOf(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

// Keeps the best time of every benchmark next to the usual console output.
class BestTimes : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min")
        best[run.run_name.function_name] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> best;
};

void registerAll(int runs) {
  const auto setup = [runs](benchmark::internal::Benchmark* b) {
    b->Iterations(1)
        ->Repetitions(runs)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", minOf);
    b->ReportAggregatesOnly(true);
  };
  for (Cipher c : {Cipher::Blowfish, Cipher::DES}) {
    const std::string name = c == Cipher::Blowfish ? "blowfish" : "des";
    setup(benchmark::RegisterBenchmark((name + "_encrypt/ours").c_str(), oursEncrypt, c));
    setup(benchmark::RegisterBenchmark((name + "_encrypt/openssl").c_str(), opensslRun, c, true));
    setup(benchmark::RegisterBenchmark((name + "_decrypt/ours").c_str(), oursDecrypt, c));
    setup(benchmark::RegisterBenchmark((name + "_decrypt/openssl").c_str(), opensslRun, c, false));
  }
}
}  // namespace

int main(int argc, char** argv) {
  const char* runsText = std::getenv("GLIM_BENCH_RUNS");
  const int runs = runsText ? std::max(1, std::atoi(runsText)) : 7;
  registerAll(runs);
  // A busy spell of the shared machine falls on both sides alike.
  std::vector<char*> arguments(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleave.data());
  argc = int(arguments.size());
  arguments.push_back(nullptr);
  argv = arguments.data();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  BestTimes reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\n%-18s %12s %12s %8s\n", "100 MB, CBC", "ours ms", "openssl ms", "ratio");
  for (const char* work : {"blowfish_encrypt", "blowfish_decrypt", "des_encrypt", "des_decrypt"}) {
    const double o = reporter.best[std::string(work) + "/ours"];
    const double s = reporter.best[std::string(work) + "/openssl"];
    if (o > 0 && s > 0) std::printf("%-18s %12.1f %12.1f %8.2f\n", work, o, s, s / o);
  }
  for (const char* work : {"blowfish_encrypt", "blowfish_decrypt", "des_encrypt", "des_decrypt"}) {
    const double o = reporter.best[std::string(work) + "/ours"];
    const double s = reporter.best[std::string(work) + "/openssl"];
    if (o > 0 && s > 0)
      glimbench::printRatio(std::string(work) + " 100 MB CBC", o, "OpenSSL EVP", s,
                            "same cipher and mode, in process, one thread each");
  }
  return 0;
}
