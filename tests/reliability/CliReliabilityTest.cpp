// The console program under the same faults as the Upload command: every library call of an
// upload failed once, every call of a round failed once, and the bad output paths. Each run is
// a whole program run: its message on standard error, its exit status, whole rows only, and
// nothing left open once it returns.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BadPaths.h"
#include "CTestClock.h"
#include "CTestConsole.h"
#include "ConnectSteps.h"
#include "FaultSweepTable.h"
#include "HostileBuses.h"
#include "UploadTestSupport.h"
#include "cli/CUploadSubcommand.h"
#include "cli/ExitCodes.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> KNOWN_MESSAGES = {CANT_OPEN_VFD,       READ_FLAGS,
                                                 READ_COUNTER,        READ_SAMPLE_TIME,
                                                 WRITE_INDEX,         READ_DATA,
                                                 "OpenSession error", "GetInterfaceList error",
                                                 "OpenLink error",    "GetDeviceList error"};

struct SCliRun {
    int nExit;
    std::string strOut;
    std::string strErr;
    std::optional<std::string> file;
    unsigned nOpenAfter;
};

// Runs the program on a fresh built-in bus without latency, with call nFail (0: none) failing;
// with nFail 0 the calls are logged.
SCliRun RunWithFault(const std::vector<std::string>& args, unsigned long nFail,
                     const std::string& strFile) {
    nifsimUseDefaultBus();
    nifsimSetLatencyUs(0);
    std::error_code error;
    fs::remove(strFile, error);
    nifsimResetCounters();
    nifsimEnableCallLog(nFail == 0);
    if (nFail != 0) {
        nifsimFailCallNumber(nFail, FAULT);
    }
    CTestConsole console;
    const int nExit = RunCli(args, console);
    nifsimClearFaults();
    return {nExit, console.OutText(), console.ErrText(), FileBytes(strFile),
            nifsimOpenDescriptors()};
}

const SConnectStep* ConnectStepOf(const SLoggedCall& call) {
    for (const SConnectStep& step : CONNECT_STEPS) {
        if (call.strEntry == step.pszEntry) {
            return &step;
        }
    }
    return nullptr;
}

// The known messages that standard error holds as lines of their own.
std::vector<std::string> MessagesIn(const std::string& strErr) {
    std::vector<std::string> found;
    for (const std::string& strMessage : KNOWN_MESSAGES) {
        std::string::size_type nAt = 0;
        while ((nAt = strErr.find(strMessage + "\n", nAt)) != std::string::npos) {
            if (nAt == 0 || strErr[nAt - 1] == '\n') {
                found.push_back(strMessage);
            }
            nAt += strMessage.size();
        }
    }
    return found;
}

int FailureCount() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

// What the program ends with when the failing call is one of Connect's or one of its closes:
// the connect steps stop it; the closes come after the upload, and only a refused close of the
// session leaves anything open, since closing a parent takes its children along.
struct SCliOutcome {
    SOutcome upload;
    EExit eExit;
    std::string strOut;
    unsigned nOpenAfter;
};

SCliOutcome ExpectedCli(const SSweep& sweep, const SLoggedCall& call) {
    if (const SConnectStep* pStep = ConnectStepOf(call)) {
        return {{pStep->pszMessage, false, EEnd::CantOpen, -1, false, 0}, EExit::Bus, "", 0};
    }
    if (call.strEntry == "nifClose") {
        return {Complete(sweep), EExit::Ok, "Upload Complete.\n", call.nOrdinal == 4 ? 1u : 0u};
    }
    const SOutcome upload = Expected(sweep, call);
    switch (upload.eEnd) {
        case EEnd::Complete:
            return {upload, EExit::Ok, "Upload Complete.\n", 0};
        case EEnd::Aborted:
            return {upload, EExit::Partway, "Upload aborted.\n", 0};
        case EEnd::CantOpen:
        case EEnd::Stopped:
            break;
    }
    // A stop before the file is a library failure here: in normal mode a declined test mode
    // follows a failed call in the search for SIG_FLAGS.
    return {upload, EExit::Bus, "", 0};
}

class CCliFaultSweepTest : public ::testing::TestWithParam<SSweep> {
protected:
    void SetUp() override {
        m_strFile = FreshPath("sweep.sig");
        m_args = {"upload", GetParam().pszTag, m_strFile, "--yes"};
        if (GetParam().bTestMode) {
            m_args.push_back("--test-mode");
        }
    }
    void TearDown() override {
        nifsimClearFaults();
        nifsimEnableCallLog(false);
    }

    void ExpectOutcome(const SCliRun& run, const SCliOutcome& expected,
                       const std::vector<std::string>& cleanRows) {
        EXPECT_EQ(run.nExit, ExitStatus(expected.eExit));
        EXPECT_EQ(run.strOut, expected.strOut);
        const std::vector<std::string> messages = MessagesIn(run.strErr);
        if (expected.upload.strMessage.empty()) {
            EXPECT_TRUE(messages.empty()) << run.strErr;
        } else {
            EXPECT_EQ(messages, std::vector<std::string>{expected.upload.strMessage}) << run.strErr;
        }
        EXPECT_EQ(run.strErr.find(TEST_MODE_QUESTION) != std::string::npos,
                  expected.upload.bTestModeOffered);
        if (expected.upload.nRows < 0) {
            EXPECT_EQ(run.file, std::nullopt);
        } else {
            ASSERT_TRUE(run.file.has_value());
            const std::vector<std::string> lines = CrlfLines(*run.file);
            ExpectHeaderAndWholeRows(lines, expected.upload.nRows);
            if (expected.upload.bCleanRows && lines.size() >= 6) {
                EXPECT_TRUE(std::equal(lines.begin() + 6, lines.end(), cleanRows.begin()))
                    << "rows differ from the run without a fault";
            }
        }
        EXPECT_EQ(run.nOpenAfter, expected.nOpenAfter) << "left open";
    }

    std::string m_strFile;
    std::vector<std::string> m_args;
};

TEST_P(CCliFaultSweepTest, EveryFailingCallEndsWithItsMessageAndExitStatus) {
    const SSweep& sweep = GetParam();
    const SCliRun clean = RunWithFault(m_args, 0, m_strFile);
    const std::vector<SLoggedCall> calls = LoggedCalls();
    nifsimEnableCallLog(false);
    ASSERT_EQ(clean.nExit, 0) << clean.strErr;
    ASSERT_TRUE(clean.file.has_value());
    const std::vector<std::string> lines = CrlfLines(*clean.file);
    ASSERT_EQ(lines.size(), 6u + sweep.nSamples);
    const std::vector<std::string> cleanRows(lines.begin() + 6, lines.end());
    ASSERT_EQ(clean.nOpenAfter, 0u);

    constexpr int MAX_FAILED_RUNS = 10;
    int nFailedRuns = 0;
    for (std::size_t k = 1; k <= calls.size(); ++k) {
        SCOPED_TRACE("call " + std::to_string(k) + " fails: " + Describe(calls[k - 1]));
        const int nFailuresBefore = FailureCount();
        ExpectOutcome(RunWithFault(m_args, k, m_strFile), ExpectedCli(sweep, calls[k - 1]),
                      cleanRows);
        if (FailureCount() != nFailuresBefore && ++nFailedRuns == MAX_FAILED_RUNS) {
            FAIL() << "stopped after " << MAX_FAILED_RUNS << " failing runs";
        }
    }
    std::cout << "[  SWEEP   ] nemra-cli " << sweep.pszName << " (" << sweep.pszTag
              << "): " << calls.size() << " fault positions, " << calls.size() - nFailedRuns
              << " survived\n";
}

INSTANTIATE_TEST_SUITE_P(DefaultBus, CCliFaultSweepTest, ::testing::ValuesIn(SWEEPS),
                         [](const ::testing::TestParamInfo<SSweep>& info) {
                             return std::string(info.param.pszName);
                         });

// A round with each of its calls failing once: the device that made the call may fail, every
// other device ends as in the round without a fault, with the same file.
class CCliRoundSweepTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::path(FreshPath("x")).parent_path() / "round";
        m_args = {"upload", "--all", m_folder.string(), "--yes", "--incomplete", "--json"};
    }
    void TearDown() override {
        nifsimClearFaults();
        nifsimEnableCallLog(false);
    }

    struct SRoundRun {
        SCliRun run;
        nlohmann::json devices;
        std::map<std::string, std::string> files;  // by path
    };

    SRoundRun Round(unsigned long nFail) {
        std::error_code error;
        fs::remove_all(m_folder, error);
        fs::create_directories(m_folder);
        SRoundRun round{RunWithFault(m_args, nFail, ""), nlohmann::json::array(), {}};
        if (!round.run.strOut.empty()) {
            round.devices = nlohmann::json::parse(round.run.strOut)["devices"];
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(m_folder)) {
            round.files[entry.path().string()] = FileBytes(entry.path().string()).value_or("");
        }
        return round;
    }

    // The device each call was made for: a device's calls start with the closes of what the one
    // before left open; the program's own closes at the end belong to none (-1).
    static std::vector<int> Owners(const std::vector<SLoggedCall>& calls) {
        std::vector<int> owners(calls.size(), -1);
        std::size_t nLastUpload = 0;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].strEntry != "nifClose") {
                nLastUpload = i;
            }
        }
        int nDevice = -1;
        for (std::size_t i = 0; i <= nLastUpload; ++i) {
            if (calls[i].strEntry == "nifOpenPhysicalDevice") {
                ++nDevice;
                for (std::size_t j = i; j > 0 && calls[j - 1].strEntry == "nifClose"; --j) {
                    owners[j - 1] = nDevice;
                }
            }
            if (owners[i] == -1) {
                owners[i] = nDevice;
            }
        }
        return owners;
    }

    fs::path m_folder;
    std::vector<std::string> m_args;
};

TEST_F(CCliRoundSweepTest, AFailingCallStopsNoOtherDevice) {
    const SRoundRun clean = Round(0);
    const std::vector<SLoggedCall> calls = LoggedCalls();
    nifsimEnableCallLog(false);
    ASSERT_EQ(clean.run.nExit, 0) << clean.run.strErr;
    ASSERT_EQ(clean.devices.size(), 5u);
    ASSERT_EQ(clean.files.size(), 3u);
    const std::vector<int> owners = Owners(calls);

    constexpr int MAX_FAILED_RUNS = 10;
    int nFailedRuns = 0;
    for (std::size_t k = 1; k <= calls.size(); ++k) {
        const SLoggedCall& call = calls[k - 1];
        SCOPED_TRACE("call " + std::to_string(k) + " fails: " + Describe(call));
        const int nFailuresBefore = FailureCount();
        const SRoundRun round = Round(k);
        if (const SConnectStep* pStep = ConnectStepOf(call)) {
            EXPECT_EQ(round.run.nExit, ExitStatus(EExit::Bus));
            EXPECT_EQ(round.run.strErr, std::string(pStep->pszMessage) + "\n");
            EXPECT_TRUE(round.files.empty());
        } else {
            ASSERT_EQ(round.devices.size(), 5u) << round.run.strOut;
            bool bAllWell = true;
            for (std::size_t d = 0; d < 5; ++d) {
                const nlohmann::json& device = round.devices[d];
                const std::string strResult = device["result"];
                bAllWell = bAllWell && (strResult == "complete" || strResult == "skipped");
                if (static_cast<int>(d) != owners[k - 1]) {
                    EXPECT_EQ(device, clean.devices[d]) << "device " << d;
                }
                if (!device["file"].is_null()) {
                    const std::string strFile = device["file"];
                    ASSERT_EQ(round.files.count(strFile), 1u) << strFile;
                    ExpectHeaderAndWholeRows(CrlfLines(round.files.at(strFile)),
                                             device["samples"].get<int>());
                    if (static_cast<int>(d) != owners[k - 1]) {
                        EXPECT_EQ(round.files.at(strFile), clean.files.at(strFile));
                    }
                }
            }
            EXPECT_EQ(round.run.nExit, ExitStatus(bAllWell ? EExit::Ok : EExit::RoundFailed));
        }
        EXPECT_LE(round.run.nOpenAfter, call.strEntry == "nifClose" ? 1u : 0u) << "left open";
        if (FailureCount() != nFailuresBefore && ++nFailedRuns == MAX_FAILED_RUNS) {
            FAIL() << "stopped after " << MAX_FAILED_RUNS << " failing runs";
        }
    }
    std::cout << "[  SWEEP   ] nemra-cli upload --all: " << calls.size() << " fault positions, "
              << calls.size() - nFailedRuns << " survived\n";
}

// The buses whose lines cannot be taken at their word, with every library call of an upload of
// the chosen tag, and of a round, failed once: never a crash, a false success, another device's
// signature or a piece of a row, and nothing left open but a session whose close was refused.
class CCliHostileSweepTest : public ::testing::TestWithParam<SHostileBus> {
protected:
    void TearDown() override {
        nifsimClearFaults();
        nifsimEnableCallLog(false);
        nifsimUseDefaultBus();
    }

    // The program's exit status and its open descriptors after, with call nFail failing (0:
    // none, and the calls are logged).
    std::pair<int, unsigned> Run(const std::vector<std::string>& args, unsigned long nFail) {
        nifsimUseDefaultBus();  // closes what a refused close of the run before left open
        EXPECT_EQ(nifsimLoadBus(HostileBusJson(GetParam()).c_str()), 0);
        nifsimResetCounters();
        nifsimEnableCallLog(nFail == 0);
        if (nFail != 0) {
            nifsimFailCallNumber(nFail, FAULT);
        }
        CTestConsole console;
        const int nExit = RunCli(args, console);
        nifsimClearFaults();
        return {nExit, nifsimOpenDescriptors()};
    }

    // Header and whole rows only; the number of rows.
    static int WholeRows(const std::string& strFile) {
        const std::string strBytes = FileBytes(strFile).value_or("");
        EXPECT_TRUE(strBytes.size() >= 2 && strBytes.compare(strBytes.size() - 2, 2, "\r\n") == 0)
            << strFile;
        return static_cast<int>(std::count(strBytes.begin(), strBytes.end(), '\n')) - 6;
    }
};

TEST_P(CCliHostileSweepTest, EveryFailingCallOfAnUploadAndARound) {
    const SHostileBus& bus = GetParam();
    const SHostileDevice& chosen = bus.devices[bus.nChosen];
    const std::string strFile = FreshPath("hostile.sig");
    const fs::path folder = fs::path(strFile).parent_path() / "round";
    const std::vector<std::vector<std::string>> commands = {
        {"upload", chosen.strTag, strFile, "--yes"}, {"upload", "--all", folder.string(), "--yes"}};
    unsigned long nPositions = 0;
    for (const std::vector<std::string>& args : commands) {
        const bool bRound = args[1] == "--all";
        const auto fresh = [&] {
            fs::remove(strFile);
            fs::remove_all(folder);
            fs::create_directories(folder);
        };
        fresh();
        const int nClean = Run(args, 0).first;
        const std::vector<SLoggedCall> calls = LoggedCalls();
        for (unsigned long n = 1; n <= calls.size(); ++n) {
            SCOPED_TRACE(args[1] + " call " + std::to_string(n) + " " + calls[n - 1].strEntry);
            fresh();
            const auto [nExit, nOpen] = Run(args, n);
            ++nPositions;
            EXPECT_LE(nOpen, calls[n - 1].strEntry == "nifClose" ? 1u : 0u);
            EXPECT_TRUE(nExit == nClean || nExit != 0) << "a success the clean run did not have";
            if (!bRound) {
                if (fs::exists(strFile)) {
                    const int nRows = WholeRows(strFile);
                    EXPECT_LE(nRows, chosen.nSamples);
                    EXPECT_TRUE(nExit != 0 || nRows == chosen.nSamples);
                }
                continue;
            }
            for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
                const int nRows = WholeRows(entry.path().string());
                const bool bSomeDevice =
                    std::any_of(bus.devices.begin(), bus.devices.end(), [&](const auto& device) {
                        return nExit != 0 ? nRows <= device.nSamples : nRows == device.nSamples;
                    });
                EXPECT_TRUE(bSomeDevice) << entry.path() << ": " << nRows << " rows";
            }
        }
    }
    std::cout << "[  SWEEP   ] " << bus.pszName << ": " << nPositions << " fault positions\n";
}

std::vector<SHostileBus> SweptBuses() {
    std::vector<SHostileBus> buses;
    for (const SHostileBus& bus : HostileBuses()) {
        if (bus.eChoice != EHostileChoice::ListFull) {  // 251 devices: a round of some 2 000 calls
            buses.push_back(bus);
        }
    }
    return buses;
}

INSTANTIATE_TEST_SUITE_P(Buses, CCliHostileSweepTest, ::testing::ValuesIn(SweptBuses()),
                         [](const auto& info) { return std::string(info.param.pszName); });

// The bad output paths through the program: the message, the exit status the command's ending
// gives, and the next run to a good path uploads.
class CCliBadPathTest : public ::testing::TestWithParam<SBadPath> {
protected:
    void SetUp() override {
        nifsimUseDefaultBus();
        nifsimSetLatencyUs(0);
    }
};

TEST_P(CCliBadPathTest, ClearMessageAndItsStatusThenTheNextRunUploads) {
    const SBadPath& c = GetParam();
    const std::string strGood = FreshPath("good.sig");
    const fs::path folder = fs::path(strGood).parent_path();
    SUploadResult ending;
    ending.eEnd = c.eEnd;
    CTestConsole console;
    const std::string strBad = BadPathFor(c.ePath, folder);

    EXPECT_EQ(RunCli({"upload", "FV-102", strBad, "--yes"}, console),
              ExitStatus(CUploadSubcommand::ExitFor(ending, 0)));

    // The dialog's message, then the path and the system's reason where the message has none.
    const std::string strEnd =
        std::string(c.pszMessage) + "\n" +
        (c.pszReason != nullptr ? "nemra-cli: " + strBad + ": " + c.pszReason + "\n"
                                : std::string());
    const std::string strErr = console.ErrText();
    ASSERT_GE(strErr.size(), strEnd.size()) << strErr;
    EXPECT_EQ(strErr.substr(strErr.size() - strEnd.size()), strEnd);
    EXPECT_EQ(console.OutText(), c.bStatusVisible ? std::string(c.pszStatus) + "\n" : "");
    EXPECT_FALSE(fs::exists(folder / "missing"));
    if (c.ePath == EBadPath::BelowRegularFile) {
        EXPECT_EQ(FileBytes((folder / "plain.txt").string()), "plain");
    }
    if (c.ePath == EBadPath::Locked) {
        EXPECT_EQ(FileBytes((folder / "locked.sig").string()), LOCKED_BYTES);
    }
    EXPECT_EQ(nifsimOpenDescriptors(), 0u);

    CTestConsole next;
    EXPECT_EQ(RunCli({"upload", "FV-102", strGood, "--yes"}, next), 0);
    const std::optional<std::string> file = FileBytes(strGood);
    ASSERT_TRUE(file.has_value());
    ExpectHeaderAndWholeRows(CrlfLines(*file), 300);
}

INSTANTIATE_TEST_SUITE_P(EveryPath, CCliBadPathTest, ::testing::ValuesIn(BAD_PATHS),
                         [](const ::testing::TestParamInfo<SBadPath>& info) {
                             return std::string(info.param.pszName);
                         });

}  // namespace
