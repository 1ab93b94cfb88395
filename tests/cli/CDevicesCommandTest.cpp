// nemra-cli devices: the dialog's lines in library order, or JSON; Connect's failures.
#include "cli/CDevicesCommand.h"

#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "CTestConsole.h"
#include "ConnectSteps.h"
#include "UploadTestSupport.h"
#include "cli/ExitCodes.h"
#include "fieldbus/CDeviceListTarget.h"
#include "simulator/nifsim.h"

namespace {

class CLines : public CDeviceListTarget {
public:
    void InsertLine(int nPosition, const std::string& strLine) override {
        m_lines.insert(m_lines.begin() + nPosition, strLine);
    }
    std::vector<std::string> m_lines;
};

class CDevicesCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        nifsimUseDefaultBus();
        nifsimSetLatencyUs(0);
    }
    void TearDown() override {
        nifsimClearFaults();
        EXPECT_EQ(nifsimOpenDescriptors(), 0u) << "left open by the program";
    }

    // The lines as the dialog's list gets them, from a session of the test's own.
    static std::vector<std::string> DialogLines() {
        CQuietPrompt prompt;
        CLines lines;
        {
            CFieldbusSession session(prompt);
            EXPECT_EQ(session.ConnectAfresh(), 0);
            session.FillDeviceList(lines);
            session.Close(DESCRIPTOR_LINK);
            session.Close(DESCRIPTOR_SESSION);
        }
        return lines.m_lines;
    }

    CTestConsole m_console;
};

TEST_F(CDevicesCommandTest, ListsTheLinesAsTheDialogDoes) {
    const std::vector<std::string> expected = DialogLines();
    ASSERT_EQ(expected.size(), 5u);
    EXPECT_EQ(expected.front().rfind("FV-101 [", 0), 0u);

    EXPECT_EQ(RunCli({"devices"}, m_console), 0);

    std::string strExpected;
    for (const std::string& strLine : expected) {
        strExpected += strLine + "\n";
    }
    EXPECT_EQ(m_console.OutText(), strExpected);
    EXPECT_EQ(m_console.ErrText(), "");
}

TEST_F(CDevicesCommandTest, JsonGivesTagIdAndNodeOfEachDevice) {
    const std::vector<std::string> lines = DialogLines();

    EXPECT_EQ(RunCli({"devices", "--json"}, m_console), 0);

    const nlohmann::json list = nlohmann::json::parse(m_console.OutText());
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        char szNode[3];
        std::snprintf(szNode, sizeof(szNode), "%02X", list[i]["node"].get<unsigned>());
        EXPECT_EQ(list[i]["tag"].get<std::string>() + " [" + szNode +
                      "] ID=" + list[i]["id"].get<std::string>(),
                  lines[i]);
    }
}

// Bytes that are not UTF-8 are read as Latin-1 in JSON; the plain list gives them unchanged.
TEST_F(CDevicesCommandTest, TagsOfAnyBytesKeepEveryCharacter) {
    DeviceRecord records[2] = {};
    std::strcpy(records[0].deviceId, "ID-1");
    std::strcpy(records[0].deviceTag, "V\xE9\xFF-1");
    records[0].nodeAddress = 0x0A;
    std::strcpy(records[1].deviceId, "ID-2");
    std::strcpy(records[1].deviceTag, "V\xC3\xA9-2");  // UTF-8
    records[1].nodeAddress = 0x0B;
    nifsimOverrideList("nifGetDeviceList", 0, 2, records, sizeof(records));
    EXPECT_EQ(RunCli({"devices"}, m_console), 0);
    EXPECT_EQ(m_console.OutText(), "V\xE9\xFF-1 [0A] ID=ID-1\nV\xC3\xA9-2 [0B] ID=ID-2\n");

    CTestConsole json;
    nifsimOverrideList("nifGetDeviceList", 0, 2, records, sizeof(records));
    EXPECT_EQ(RunCli({"devices", "--json"}, json), 0);
    const nlohmann::json list = nlohmann::json::parse(json.OutText());
    EXPECT_EQ(list[0]["tag"], "V\xC3\xA9\xC3\xBF-1");
    EXPECT_EQ(list[1]["tag"], "V\xC3\xA9-2");
}

TEST_F(CDevicesCommandTest, AListThatCannotBeWrittenIsAFileError) {
    m_console.Out().setstate(std::ios::badbit);
    EXPECT_EQ(RunCli({"devices"}, m_console), ExitStatus(EExit::File));
    EXPECT_EQ(m_console.ErrText(),
              "nemra-cli: standard output could not be written: write error\n");
}

TEST_F(CDevicesCommandTest, EachFailingConnectStepShowsItsMessageAndExitsAsABusFailure) {
    for (const SConnectStep& step : CONNECT_STEPS) {
        SCOPED_TRACE(step.pszEntry);
        nifsimFailNext(step.pszEntry, 1, 0x7E57, nullptr);
        CTestConsole console;
        EXPECT_EQ(RunCli({"devices"}, console), ExitStatus(EExit::Bus));
        EXPECT_EQ(console.ErrText(), std::string(step.pszMessage) + "\n");
        EXPECT_EQ(console.OutText(), "");
        EXPECT_EQ(nifsimOpenDescriptors(), 0u);
        nifsimClearFaults();
    }
}

}  // namespace
