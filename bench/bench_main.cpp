#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The benchmarks as usual, printed as the standard flags ask (--benchmark_format, --benchmark_out,
// ...), then each of ours beside the bare baseline it was measured against in this same run: after
// the console table on standard output, or on standard error when standard output carries JSON or
// CSV. --table=FILE also appends those rows to FILE for make bench's closing table.
namespace {

// Passes every report on to the reporter the flags chose and keeps the time of each benchmark in
// milliseconds: the median of its repetitions, or its one run.
class TableReporter : public benchmark::BenchmarkReporter {
public:
    explicit TableReporter(std::unique_ptr<benchmark::BenchmarkReporter> shown) : shown_(std::move(shown)) {}

    bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            std::string name = run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (median || single) {
                ms_[name] = run.GetAdjustedRealTime() * 1000.0 / benchmark::GetTimeUnitMultiplier(run.time_unit);
                for (const auto& [counter, value] : run.counters) counters_[name + ":" + counter] = value.value;
            }
        }
        shown_->ReportRuns(runs);
    }
    void Finalize() override { shown_->Finalize(); }

    // The time of a benchmark, or with "name:counter" the median of that counter (taken as milliseconds).
    std::optional<double> Ms(const std::string& name) const {
        const auto& from = name.find(':') == std::string::npos ? ms_ : counters_;
        auto it = from.find(name);
        if (it == from.end()) return std::nullopt;
        return it->second;
    }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> shown_;
    std::map<std::string, double> ms_, counters_;
};

// A baseline is one benchmark, the sum of several ("A+B"), or a fixed figure ("=16.7").
struct Row {
    const char* what;
    const char* ours;
    const char* baseline;
    const char* baselineWhat;
};

constexpr Row kRows[] = {
    {"board setup, 20 pieces, photo cached, until drawn", "BM_BoardSetup", "BM_BoardCompositeKernel",
     "photo resampled once + integer mask multiply per piece, one thread"},
    {"offer tap -> board of 20 pieces fully drawn with a new photo, 540x960", "BM_OfferTapToBoard",
     "BM_OfferPhotoBare+BM_BoardCompositeKernel",
     "physical sum: loopback download with plain curl + bare TurboJPEG + the compositing kernel"},
    {"longest frame on the way from the offer tap to the board drawn", "BM_OfferTapToBoard:longest_frame_ms", "=16.7",
     "one frame at 60 Hz"},
    {"JPEG 1024² to RGBA through the worker", "BM_JpegDecodeWorker", "BM_JpegDecodeTurboBare",
     "tjDecompress2(TJPF_RGBA) into a reused buffer"},
    {"download of 1 MiB over loopback", "BM_HttpEngineDownload/1048576", "BM_HttpPlainCurl/1048576",
     "curl easy, reused handle, reserved buffer"},
    {"durable save of a 60 KB record", "BM_SaveStoreSave60KB", "BM_SqliteUpsert60KB",
     "the same JSON text, bare SQLite upsert (WAL, synchronous=FULL)"},
    {"album scroll frame, logic, 330 photos", "BM_AlbumScrollFrame/0/330", "BM_AlbumScrollFrame/0/30",
     "the same frame with 30 photos"},
    {"album scroll frame, drawn, 330 photos", "BM_AlbumScrollFrame/1/330", "BM_AlbumScrollFrame/1/30",
     "the same frame with 30 photos"},
    {"album scroll frame, dragged by a finger, logic, 330 photos", "BM_AlbumScrollFrame/2/330",
     "BM_AlbumScrollFrame/2/30", "the same frame with 30 photos"},
    {"album tile's thumbnail from the disk, asked to delivered", "BM_AlbumThumbnailFromDisk",
     "BM_ThumbnailDecodeTurboBare", "tjDecompress2 of the photo at 1/4 scale into a reused buffer"},
    {"album fling, photos on disk: longest wait of a tile in view for its thumbnail", "BM_AlbumFlingThumbnail",
     "BM_ThumbnailDecodeTurboBare", "tjDecompress2 of the photo at 1/4 scale into a reused buffer"},
    {"turned 860x600 card filled by the CPU, texels blended", "BM_TurnedCardFill/1", "BM_TurnedCardFill/0",
     "the same, texels taken nearest"},
};

std::string Figure(std::optional<double> ms) {
    if (!ms) return "not run";
    char text[32];
    std::snprintf(text, sizeof text, "%.3g ms", *ms);
    return text;
}

std::optional<double> Baseline(const TableReporter& reporter, const std::string& baseline) {
    if (baseline.starts_with("=")) return std::stod(baseline.substr(1));
    double sum = 0;
    for (std::size_t from = 0; from <= baseline.size();) {
        std::size_t plus = std::min(baseline.find('+', from), baseline.size());
        auto part = reporter.Ms(baseline.substr(from, plus - from));
        if (!part) return std::nullopt;
        sum += *part;
        from = plus + 1;
    }
    return sum;
}

std::vector<std::string> TableRows(const TableReporter& reporter) {
    std::vector<std::string> lines;
    for (const Row& row : kRows) {
        auto ours = reporter.Ms(row.ours), baseline = Baseline(reporter, row.baseline);
        if (!ours && (!baseline || row.baseline[0] == '=')) continue;
        std::string ratio = "—";
        if (ours && baseline && *baseline > 0) {
            char text[32];
            std::snprintf(text, sizeof text, "%.2f×", *ours / *baseline);
            ratio = text;
        }
        lines.push_back(std::string("| ") + row.what + " | " + Figure(ours) + " | " + row.baselineWhat + ": " +
                        Figure(baseline) + " | " + ratio + " |");
    }
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    std::string tableFile;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--table=", 8) == 0) {
            tableFile = argv[i] + 8;
        } else {
            args.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    // The library's own choice for the flags given, as RunSpecifiedBenchmarks makes it without a reporter.
    std::unique_ptr<benchmark::BenchmarkReporter> shown(benchmark::CreateDefaultDisplayReporter());
    bool console = dynamic_cast<benchmark::ConsoleReporter*>(shown.get()) != nullptr;
    TableReporter reporter(std::move(shown));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    auto lines = TableRows(reporter);
    if (lines.empty()) return 0;
    std::FILE* out = console ? stdout : stderr;
    std::fprintf(out, "\n| row | ours | baseline in the same run | ratio |\n|---|---|---|---|\n");
    for (const auto& line : lines) std::fprintf(out, "%s\n", line.c_str());
    if (!tableFile.empty()) {
        std::ofstream file(tableFile, std::ios::app);
        for (const auto& line : lines) file << line << '\n';
    }
    return 0;
}
