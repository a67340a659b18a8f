// Route searches on a park-sized walking graph: 40 nodes on a grid of paths
// with a few long detours, every node pair searched.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/ini/ini.h"
#include "game/objects/path_graph.h"
#include "platform/platform.h"

namespace {

constexpr int kNodes = 40;

// An 8 x 5 grid of paths, each node joined to its right and lower
// neighbours, plus a few diagonals; node positions never at (0, 0).
std::string GraphText() {
    std::string t = "[main]\r\n";
    for (int i = 0; i < kNodes; ++i) {
        const int col = i % 8, row = i / 8;
        std::string connect;
        auto add = [&](int j) {
            if (j < 0 || j >= kNodes) return;
            if (!connect.empty()) connect += ",";
            connect += std::to_string(j);
        };
        if (col < 7) add(i + 1);
        if (row < 4) add(i + 8);
        if (i % 5 == 0 && col < 6 && row < 3) add(i + 10);
        if (connect.empty()) connect = std::to_string(i - 1);
        char head[96];
        std::snprintf(head, sizeof head, "[node%02d]\r\nx=%d\r\ny=%d\r\n", i, 60 + col * 90, 80 + row * 100);
        t += head;
        t += "connect=" + connect + "\r\n";
    }
    return t;
}

PathGraph* Graph() {
    static std::unique_ptr<PathGraph> graph;
    if (!graph) {
        if (!platIsInited()) platInit(PLAT_BACKEND_HEADLESS);
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "parkgame_path_bench";
        std::filesystem::create_directories(dir);
        const std::string file = (dir / "map.ini").string();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << GraphText();
        platResolverFlush();
        graph = std::make_unique<PathGraph>(file.c_str());
    }
    return graph.get();
}

void BM_FindPathEveryPair(benchmark::State& state) {
    PathGraph* g = Graph();
    CDynArray<int32_t> route;
    // Each pair's fastest time over the runs, so that a preempted search
    // does not pass for the slowest pair.
    std::vector<double> best((size_t)g->nodeCount * g->nodeCount, 1e30);
    double totalUs = 0.0;
    int64_t searches = 0;
    for (auto _ : state) {
        for (int from = 0; from < g->nodeCount; ++from)
            for (int to = 0; to < g->nodeCount; ++to) {
                const auto t0 = std::chrono::steady_clock::now();
                g->FindPath(route, from, to);
                const auto t1 = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(route.data);
                const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
                double& b = best[(size_t)from * g->nodeCount + to];
                if (us < b) b = us;
                totalUs += us;
                ++searches;
            }
    }
    double worstUs = 0.0;
    for (double b : best)
        if (b < 1e30 && b > worstUs) worstUs = b;
    state.counters["nodes"] = g->nodeCount;
    state.counters["mean_us"] = searches ? totalUs / (double)searches : 0.0;
    state.counters["worst_pair_us"] = worstUs;
}
BENCHMARK(BM_FindPathEveryPair)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
