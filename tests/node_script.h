#pragma once

// Runs a script of the page's in node, for the tests that hold the page's
// script to the C++ it stands beside. Not on Windows, whose tests run under
// wine without node.
#ifndef _WIN32

#include <string>
#include <utility>
#include <vector>

namespace corvella::testing {

struct NodeRun {
    // Node's exit status; 0 when the script ran to its end.
    int status = -1;
    // What the script wrote to its standard output.
    std::string out;
};

// Writes `files` (name, content) into a folder of their own, runs `script`
// with node and the paths of those files as its arguments, in order, and
// removes the folder.
NodeRun run_node(const std::string& script, const std::vector<std::pair<std::string, std::string>>& files);

}

#endif
