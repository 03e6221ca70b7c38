/*
 * Runs a script by handing node's path list to the shell through a pipe, from a temporary folder
 * that lasts as long as the call.
 */
#include "node_script.h"

#ifndef _WIN32

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

namespace corvella::testing {

NodeRun run_node(const std::string& script, const std::vector<std::pair<std::string, std::string>>& files)
{
    std::random_device random;
    const auto folder = std::filesystem::temp_directory_path() / ("node_script_" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before node opens it.
    std::ofstream(folder / "run.js", std::ios::binary) << script;
    std::string command = "node " + (folder / "run.js").string();
    for (const auto& [name, content] : files) {
        std::ofstream(folder / name, std::ios::binary) << content;
        command += " " + (folder / name).string();
    }
    // If popen fails, the status stays -1 and the output empty.
    NodeRun run;
    if (FILE* node = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t read = std::fread(buffer, 1, sizeof buffer, node))
            run.out.append(buffer, read);
        run.status = pclose(node);
    }
    std::filesystem::remove_all(folder);
    return run;
}

}

#endif
