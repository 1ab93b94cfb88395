// Bus descriptions: the file named by NEMRA_SIM_BUS, bus text, and faults in either.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "SimulatorTestSupport.h"
#include "tests/CTestEnvironment.h"

namespace {

std::string OneDeviceBus(const std::string& strTag, int nNode) {
    return R"({"interfaces": [{"name": "file port", "devices": [{"id": "X", "tag": ")" + strTag +
           R"(", "node": )" + std::to_string(nNode) + "}]}]}";
}

class CBusFileTest : public CSimulatorTest {
protected:
    void SetUp() override {
        CSimulatorTest::SetUp();
        m_strPath = CTestEnvironment::FreshTempPath("nifsim-bus");
    }
    void TearDown() override {
        std::remove(m_strPath.c_str());
        CSimulatorTest::TearDown();
    }

    void WriteFile(const std::string& strText) { std::ofstream(m_strPath) << strText; }

    // Tags of the devices on the first interface of a fresh session.
    std::vector<std::string> DeviceTags() {
        const SChain chain = Connect();
        DeviceRecord devices[8];
        NifCount nCount = 8;
        std::uint16_t nAux = 0;
        EXPECT_EQ(nifGetDeviceList(chain.hLink, devices, &nCount, &nAux), 0);
        std::vector<std::string> tags;
        for (NifCount i = 0; i < nCount; ++i) {
            tags.push_back(FieldText(devices[i].deviceTag, DEVICE_TAG_SIZE));
        }
        return tags;
    }

    // Opens a session and gives its status and what went to standard error.
    std::pair<NifStatus, std::string> OpenSessionCapturingErrors() {
        testing::internal::CaptureStderr();
        Descriptor hSession = 0;
        const NifStatus nStatus = nifOpenSession(nullptr, &hSession);
        return {nStatus, testing::internal::GetCapturedStderr()};
    }

    std::string m_strPath;
};

TEST_F(CBusFileTest, FileIsReadAtEverySessionOpen) {
    WriteFile(OneDeviceBus("FILE-1", 30));
    CTestEnvironment::Set("NEMRA_SIM_BUS", m_strPath);
    EXPECT_EQ(DeviceTags(), std::vector<std::string>{"FILE-1"});
    WriteFile(OneDeviceBus("FILE-2", 31));
    EXPECT_EQ(DeviceTags(), std::vector<std::string>{"FILE-2"});
    CTestEnvironment::Unset("NEMRA_SIM_BUS");
    EXPECT_EQ(DeviceTags().front(), "FV-101");
}

// Values written to a device survive a new session as long as the file is unchanged.
TEST_F(CBusFileTest, UnchangedFileKeepsWhatWasWritten) {
    WriteFile(R"({"interfaces": [{"name": "p", "devices": [{"id": "X", "tag": "D", "node": 20,
        "vfds": [{"tag": "V", "blocks": [{"tag": "B", "kind": 1,
        "parameters": [{"name": "P", "type": "u16", "value": 1}]}]}]}]}]})");
    CTestEnvironment::Set("NEMRA_SIM_BUS", m_strPath);
    const SChain first = OpenDevice("D");
    ASSERT_EQ(WriteWord(first.hVfd, "B.P", 500), 0);
    const SChain second = OpenDevice("D");
    EXPECT_EQ(ReadUnsigned(second.hVfd, "B.P", 2), 500u);
    EXPECT_EQ(ReadUnsigned(first.hVfd, "B.P", 2), 500u);
}

TEST_F(CBusFileTest, FileLatencyApplies) {
    WriteFile(R"({"latencyUs": 1500, "interfaces": []})");
    CTestEnvironment::Set("NEMRA_SIM_BUS", m_strPath);
    Descriptor hSession = 0;
    ASSERT_EQ(nifOpenSession(nullptr, &hSession), 0);
    nifsimResetCounters();
    nifClose(hSession);
    nifClose(hSession);
    EXPECT_GE(nifsimTimeInsideNs(), 2 * 1500000ull);
}

struct SBadFile {
    const char* pszName;
    const char* pszText;   // null: the file is missing
    const char* pszFault;  // part of the one line on standard error
};

class CBadBusFileTest : public CBusFileTest, public testing::WithParamInterface<SBadFile> {};

TEST_P(CBadBusFileTest, FailsTheSessionWithOneLineNamingFileAndFault) {
    const SBadFile& bad = GetParam();
    if (bad.pszText != nullptr) {
        WriteFile(bad.pszText);
    } else {
        std::remove(m_strPath.c_str());
    }
    CTestEnvironment::Set("NEMRA_SIM_BUS", m_strPath);
    const auto [nStatus, strErrors] = OpenSessionCapturingErrors();
    EXPECT_EQ(nStatus, NIFSIM_E_BUS_FILE);
    EXPECT_EQ(nifsimOpenDescriptors(), 0u);
    ASSERT_FALSE(strErrors.empty());
    EXPECT_EQ(strErrors.find('\n'), strErrors.size() - 1) << strErrors;
    EXPECT_NE(strErrors.find(m_strPath), std::string::npos) << strErrors;
    EXPECT_NE(strErrors.find(bad.pszFault), std::string::npos) << strErrors;

    // Mending the file mends the next session.
    WriteFile(OneDeviceBus("MENDED", 20));
    EXPECT_EQ(DeviceTags(), std::vector<std::string>{"MENDED"});
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CBadBusFileTest,
    testing::Values(
        SBadFile{"Missing", nullptr, "No such file"}, SBadFile{"Empty", "", "parse error"},
        SBadFile{"NotJson", "{\"interfaces\": [\n{\"name\": \"x\",,}]}", "parse error"},
        SBadFile{"NoInterfaces", "{}", "interfaces: missing"},
        SBadFile{"TopNotObject", "[1, 2]", "expected an object"},
        SBadFile{"UnknownKey", R"({"interfaces": [], "latency": 3})", "latency: unknown key"},
        SBadFile{"NodeTooBig", R"({"interfaces": [{"name": "p", "devices": [
            {"id": "X", "tag": "D", "node": 256}]}]})",
                 "interfaces[0].devices[0].node"},
        SBadFile{"TagTooLong", R"({"interfaces": [{"name": "p", "devices": [
            {"id": "X", "tag": "123456789012345678901234567890123", "node": 1}]}]})",
                 "devices[0].tag: longer than 32"},
        SBadFile{"KindNotNumber", R"({"interfaces": [{"name": "p", "devices": [
            {"id": "X", "tag": "D", "node": 1, "vfds": [{"tag": "V", "blocks": [
            {"tag": "B", "kind": "signature"}]}]}]}]})",
                 "blocks[0].kind"},
        SBadFile{"UnknownType", R"({"interfaces": [{"name": "p", "devices": [
            {"id": "X", "tag": "D", "node": 1, "vfds": [{"tag": "V", "blocks": [
            {"tag": "B", "kind": 1, "parameters": [{"name": "P", "type": "u64"}]}]}]}]}]})",
                 "parameters[0].type"},
        SBadFile{"ValueOutOfRange", R"({"interfaces": [{"name": "p", "devices": [
            {"id": "X", "tag": "D", "node": 1, "vfds": [{"tag": "V", "blocks": [
            {"tag": "B", "kind": 1, "parameters": [{"name": "P", "type": "u8", "value": 256}]}]}]}]}]})",
                 "parameters[0].value"},
        SBadFile{"DuplicateParameter", R"({"interfaces": [{"name": "p", "devices": [
            {"id": "X", "tag": "D", "node": 1, "vfds": [{"tag": "V", "blocks": [
            {"tag": "B", "kind": 1, "parameters": [{"name": "P", "type": "u8"},
             {"name": "P", "type": "u16"}]}]}]}]}]})",
                 "parameters[1].name"},
        SBadFile{"SignatureWithoutSamples", R"({"interfaces": [{"name": "p", "devices": [
            {"id": "X", "tag": "D", "node": 1, "vfds": [{"tag": "V", "blocks": [
            {"tag": "B", "kind": 131072, "signature": {"flags": 14, "sampleTime": 0.1}}]}]}]}]})",
                 "either samples or model"},
        SBadFile{"BadSample", R"({"interfaces": [{"name": "p", "devices": [
            {"id": "X", "tag": "D", "node": 1, "vfds": [{"tag": "V", "blocks": [
            {"tag": "B", "kind": 131072, "signature": {"flags": 14, "sampleTime": 0.1,
             "samples": [[1, 2], [1, 2, 3]]}}]}]}]}]})",
                 "samples[1]"},
        SBadFile{"NegativeGain", R"({"interfaces": [{"name": "p", "devices": [
            {"id": "X", "tag": "D", "node": 1, "vfds": [{"tag": "V", "blocks": [
            {"tag": "B", "kind": 131072, "signature": {"flags": 14, "sampleTime": 0.1,
             "model": {"test": "step", "samples": 10, "gainPsiPerPercent": -1}}}]}]}]}]})",
                 "model.gainPsiPerPercent: must be 0 or more"},
        SBadFile{"NegativeJitter", R"({"interfaces": [{"name": "p", "devices": [
            {"id": "X", "tag": "D", "node": 1, "vfds": [{"tag": "V", "blocks": [
            {"tag": "B", "kind": 131072, "signature": {"flags": 14, "sampleTime": 0.1,
             "model": {"test": "step", "samples": 10, "commandNoisePercent": -0.1}}}]}]}]}]})",
                 "model.commandNoisePercent: must be 0 or more"}),
    [](const auto& info) { return std::string(info.param.pszName); });

// A directory, a device or a FIFO is refused before it is opened, and a file far larger than any
// bus is not read whole; both with the one line of the other faults.
TEST_F(CBusFileTest, RefusesWhatIsNotABusFileWithoutReadingIt) {
    struct SCase {
        const char* pszPath;  // null: the test's own path, made too large
        const char* pszFault;
    };
    const std::string strDirectory = CTestEnvironment::FreshTempPath("nifsim-bus-dir");
    std::filesystem::create_directory(strDirectory);
    std::vector<SCase> cases = {{strDirectory.c_str(), "not a regular file"},
                                {nullptr, "larger than 8 MiB"}};
#ifndef _WIN32
    cases.push_back({"/dev/zero", "not a regular file"});
#endif
    WriteFile(std::string((8u << 20) + 1, ' '));
    for (const SCase& item : cases) {
        const std::string strPath = item.pszPath != nullptr ? item.pszPath : m_strPath;
        CTestEnvironment::Set("NEMRA_SIM_BUS", strPath);
        const auto [nStatus, strErrors] = OpenSessionCapturingErrors();
        EXPECT_EQ(nStatus, NIFSIM_E_BUS_FILE) << strPath;
        EXPECT_EQ(strErrors.find('\n'), strErrors.size() - 1) << strErrors;
        EXPECT_NE(strErrors.find(strPath), std::string::npos) << strErrors;
        EXPECT_NE(strErrors.find(item.pszFault), std::string::npos) << strErrors;
    }
    std::filesystem::remove(strDirectory);
}

TEST_F(CBusFileTest, BadBusTextKeepsTheBusItHad) {
    testing::internal::CaptureStderr();
    EXPECT_NE(nifsimLoadBus(R"({"interfaces": [{"name": 5}]})"), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("interfaces[0].name"), std::string::npos);
    EXPECT_EQ(DeviceTags().front(), "FV-101");
}

TEST_F(CBusFileTest, DefaultBusIsExpressedInTheFileFormat) {
    WriteFile(nifsimDefaultBusJson());
    CTestEnvironment::Set("NEMRA_SIM_BUS", m_strPath);
    const std::vector<std::string> fromFile = DeviceTags();
    CTestEnvironment::Unset("NEMRA_SIM_BUS");
    EXPECT_EQ(fromFile, DeviceTags());
    EXPECT_EQ(fromFile.size(), 5u);
}

// The example of the format's description loads as it stands.
TEST_F(CBusFileTest, DocumentedExampleLoads) {
    std::ifstream doc(NIFSIM_BUS_FORMAT_DOC);
    ASSERT_TRUE(doc) << NIFSIM_BUS_FORMAT_DOC;
    const std::string strDoc((std::istreambuf_iterator<char>(doc)),
                             std::istreambuf_iterator<char>());
    const std::size_t nStart = strDoc.find("```json\n");
    ASSERT_NE(nStart, std::string::npos);
    const std::size_t nEnd = strDoc.find("```", nStart + 8);
    ASSERT_EQ(nifsimLoadBus(strDoc.substr(nStart + 8, nEnd - nStart - 8).c_str()), 0);
    const SChain chain = OpenDevice("FV-101");
    EXPECT_EQ(ReadUnsigned(chain.hVfd, "SIG_FV101.SIG_COUNTER", 2), 400u);
    EXPECT_EQ(ReadUnsigned(chain.hVfd, "SIG_MANUAL.SIG_COUNTER", 2), 3u);
    EXPECT_NE(WriteWord(chain.hVfd, "TB_FV101.DEV_TYPE", 1), 0);
}

}  // namespace
