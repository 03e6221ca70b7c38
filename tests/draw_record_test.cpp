#include "node_script.h"

#include "runtime/core/draw_record.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <utility>
#include <vector>

namespace {

#ifndef _WIN32

template<std::size_t... Kind>
std::vector<rt::DrawCall> one_of_each(std::index_sequence<Kind...>)
{
    return { rt::DrawCall { std::in_place_index<Kind> }... };
}

// The page's script reads a record back into the object that the JSON form
// says, field for field and in the same order: the page draws, and its test
// hook records, what the first frame's snapshot and the C++ said.
TEST(DrawRecord, ThePageScriptReadsEachCallAsItsJsonSaysIt)
{
    const rt::ImageAsset strip { .name = "strip", .frames = 3 };
    const rt::FontAsset face { .name = "face" };
    std::vector<rt::DrawCall> calls = one_of_each(std::make_index_sequence<std::variant_size_v<rt::DrawCall>>());
    const std::vector<rt::DrawCall> cases {
        rt::FillCall { { 1, 2, 3 } },
        rt::ImageCall { &strip, 2, { -5, 7 } },
        rt::TextCall { "What about Zo\xc3\xab?", &face, rt::White, rt::Align::Center, { 480, 300 }, rt::Halo { { 16, 24, 40 }, 1.5f } },
        // A width that a float does not hold exactly, and a text that JSON escapes.
        rt::TextCall { "\"quoted\"\\ and\ta tab", &face, { 9, 8, 7 }, rt::Align::Right, { 0, -1 }, rt::Halo { rt::Black, 1.1f } },
        rt::TextCall { "left", &face, rt::Black, rt::Align::Left, { 3, 4 }, rt::NoHalo },
        rt::OutlineCall { { 10, 20, 30, 40 }, rt::Black, 3 },
    };
    calls.insert(calls.end(), cases.begin(), cases.end());

    rt::DrawRecords records;
    std::string numbers;
    std::string json;
    for (const rt::DrawCall& call : calls) {
        records.add(call);
        json += rt::draw_call_json(call) + "\n";
    }
    // Each number as the double it is, as the page's script gets it.
    for (double number : records.numbers()) {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g\n", number);
        numbers += text;
    }
    ASSERT_EQ(records.count(), calls.size());

    const std::string script = R"(
const fs = require('fs');
const [code, numbers, strings, json] = process.argv.slice(2).map((path) => fs.readFileSync(path));
const rtDrawRecord = new Function(code.toString() + '; return rtDrawRecord;')();
const r = numbers.toString().trim().split('\n').map(Number);
const string = (offset, length) => strings.toString('utf8', offset, offset + length);
json.toString().trim().split('\n').forEach((line, i) => {
  const read = JSON.stringify(rtDrawRecord.read(r, i * rtDrawRecord.size, string));
  const said = JSON.stringify(JSON.parse(line));
  console.log(read === said ? 'same' : `read ${read}, said ${said}`);
});
)";
    auto run = corvella::testing::run_node(script,
        { { "record.js", rt::draw_record_script("the test") }, { "numbers", numbers }, { "strings", records.strings() }, { "calls.json", json } });
    ASSERT_EQ(run.status, 0) << "node failed (it comes with tools/install-deps)";
    std::string want;
    for (std::size_t i = 0; i < calls.size(); ++i)
        want += "same\n";
    EXPECT_EQ(run.out, want);
}

#endif

}
