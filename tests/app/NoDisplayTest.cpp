// The Qt programs themselves, started where no display can be opened.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <tuple>

namespace {

struct SNoDisplayCase {
    const char* pszName;
    const char* pszEnvironment;  // after DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset
};

const SNoDisplayCase g_noDisplayCases[] = {
    {"NoDisplaySet", ""},
    {"DisplayWithoutServer", "DISPLAY=:79"},
    {"XcbAskedForWithoutDisplay", "QT_QPA_PLATFORM=xcb"},
};

struct SProgram {
    const char* pszName;  // as the line names it
    const char* pszPath;
};

const SProgram g_programs[] = {
    {"nemra", NEMRA_PROGRAM},
#ifdef NEMRA_VIEW_PROGRAM
    {"nemra-view", NEMRA_VIEW_PROGRAM},
#endif
};

class CNoDisplayTest : public testing::TestWithParam<std::tuple<SProgram, SNoDisplayCase>> {};

TEST_P(CNoDisplayTest, SaysSoInOneLineAndFails) {
    const auto& [program, place] = GetParam();
    const std::string strCommand =
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE ") +
        place.pszEnvironment + " " + program.pszPath + " 2>&1 </dev/null";
    FILE* pOutput = popen(strCommand.c_str(), "r");
    ASSERT_NE(pOutput, nullptr);
    std::string strOutput;
    char buffer[512];
    size_t nRead;
    while ((nRead = fread(buffer, 1, sizeof buffer, pOutput)) > 0)
        strOutput.append(buffer, nRead);
    const int nStatus = pclose(pOutput);

    ASSERT_TRUE(WIFEXITED(nStatus)) << "ended by a signal: " << strOutput;
    EXPECT_NE(WEXITSTATUS(nStatus), 0);
    EXPECT_EQ(strOutput, std::string(program.pszName) +
                             ": no display can be opened: run it inside a desktop session, or "
                             "set QT_QPA_PLATFORM=offscreen for a run without a screen\n");
}

INSTANTIATE_TEST_SUITE_P(Program, CNoDisplayTest,
                         testing::Combine(testing::ValuesIn(g_programs),
                                          testing::ValuesIn(g_noDisplayCases)),
                         [](const testing::TestParamInfo<CNoDisplayTest::ParamType>& info) {
                             std::string strName = std::string(std::get<0>(info.param).pszName) +
                                                   "_" + std::get<1>(info.param).pszName;
                             for (char& c : strName)
                                 if (c == '-')
                                     c = '_';
                             return strName;
                         });

}  // namespace
