// nemra-cli analyze: the figures of uploaded signatures as JSON and as a table, the same as the
// analysis gives them; a bad file named on standard error while the others are analysed.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "CTestConsole.h"
#include "UploadTestSupport.h"
#include "analysis/CSignatureAnalyzer.h"
#include "analysis/CSignatureReader.h"
#include "cli/ExitCodes.h"
#include "simulator/nifsim.h"

namespace {

using nlohmann::json;

class CAnalyzeCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        nifsimUseDefaultBus();
        nifsimSetLatencyUs(0);
        m_strRamp = Upload("FV-101", "ramp.sig");
        m_strStep = Upload("FV-102", "step.sig");
        m_strCut = Upload("PV-205", "cut.sig", "--incomplete");
        m_strBad = FreshPath("bad.sig");
        WriteFileBytes(m_strBad,
                       "Pelto 7200 step signature\r\n1.0\r\n11/05/99\r\n0.0\r\nKestrio\r\n"
                       "\"Time\",\"Command\",\"Position\"\r\n0.00,1.000\r\n");
    }

    // The device's signature, uploaded by the program itself.
    static std::string Upload(const std::string& strTag, const std::string& strName,
                              const std::string& strOption = "-y") {
        const std::string strFile = FreshPath(strName);
        CTestConsole console;
        std::vector<std::string> args = {"upload", strTag, strFile, "-y", "-q"};
        if (strOption != "-y") {
            args.push_back(strOption);
        }
        EXPECT_EQ(RunCli(args, console), 0) << console.ErrText();
        return strFile;
    }

    static SAnalysis Analysis(const std::string& strFile, const SActuator& actuator = {}) {
        CSignatureReader reader;
        EXPECT_TRUE(reader.ReadFile(strFile)) << reader.Error().Text();
        return CSignatureAnalyzer::Analyze(reader.Signature(), actuator);
    }

    static json Number(const std::optional<double>& value) {
        return value ? json(*value) : json(nullptr);
    }

    CTestConsole m_console;
    std::string m_strRamp;
    std::string m_strStep;
    std::string m_strCut;
    std::string m_strBad;
};

TEST_F(CAnalyzeCommandTest, JsonHasTheFiguresOfEachFileAndABadFileGoesToErrors) {
    const int nExit =
        RunCli({"analyze", m_strRamp, m_strBad, m_strStep, m_strCut, "--json"}, m_console);
    EXPECT_EQ(nExit, ExitStatus(EExit::Unreadable));
    EXPECT_EQ(m_console.ErrText(),
              m_strBad + ": line 7: expected 3 fields (time, command, position), found 2\n");
    const json list = json::parse(m_console.OutText());
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), 3u);

    const json& ramp = list[0];
    const SAnalysis rampAnalysis = Analysis(m_strRamp);
    EXPECT_EQ(ramp["file"], m_strRamp);
    EXPECT_EQ(ramp["type"], "ramp");
    EXPECT_EQ(ramp["samples"], 400);
    EXPECT_EQ(ramp["sample_time_s"], 0.1);
    EXPECT_EQ(ramp["pressure"], true);
    EXPECT_EQ(ramp["friction_psi"], Number(rampAnalysis.ramp->fFrictionPsi));
    EXPECT_EQ(ramp["friction_max_psi"], Number(rampAnalysis.ramp->fFrictionMaxPsi));
    EXPECT_EQ(ramp["bench_set_low_psi"], Number(rampAnalysis.ramp->fBenchSetLowPsi));
    EXPECT_EQ(ramp["bench_set_high_psi"], Number(rampAnalysis.ramp->fBenchSetHighPsi));
    EXPECT_EQ(ramp["spring_rate_psi_per_percent"],
              Number(rampAnalysis.ramp->fSpringRatePsiPerPercent));
    EXPECT_EQ(ramp["hysteresis_deadband_percent"],
              Number(rampAnalysis.travel->fHysteresisDeadbandPercent));
    EXPECT_TRUE(ramp["friction_psi"].is_number());
    // Forces need the actuator's size, which this call does not give.
    EXPECT_TRUE(ramp["friction_lbf"].is_null());
    EXPECT_TRUE(ramp["spring_rate_lbf_per_in"].is_null());
    EXPECT_FALSE(ramp.contains("steps"));

    const json& step = list[1];
    const SAnalysis stepAnalysis = Analysis(m_strStep);
    EXPECT_EQ(step["type"], "step");
    EXPECT_EQ(step["samples"], 300);
    EXPECT_EQ(step["sample_time_s"], 0.05);
    EXPECT_EQ(step["pressure"], false);
    EXPECT_FALSE(step.contains("friction_psi"));
    ASSERT_TRUE(step["steps"].is_array());
    ASSERT_EQ(step["steps"].size(), stepAnalysis.step->steps.size());
    ASSERT_FALSE(step["steps"].empty());
    for (std::size_t i = 0; i < step["steps"].size(); ++i) {
        const json& s = step["steps"][i];
        const SStep& expected = stepAnalysis.step->steps[i];
        EXPECT_EQ(s["from_percent"], expected.fFromPercent);
        EXPECT_EQ(s["to_percent"], expected.fToPercent);
        // A dead time within one sample time is the bound it is below.
        const json deadTime = expected.bDeadTimeBelowSample ? json{{"below", *expected.fDeadTimeS}}
                                                            : Number(expected.fDeadTimeS);
        EXPECT_EQ(s["dead_time_s"], deadTime);
        EXPECT_EQ(s["t63_s"], Number(expected.fT63S));
        EXPECT_EQ(s["t86_s"], Number(expected.fT86S));
        EXPECT_EQ(s["overshoot_percent"], Number(expected.fOvershootPercent));
    }

    // A ramp cut short on the way up: no closing stroke, so no stroke figures, and why.
    const json& cut = list[2];
    EXPECT_EQ(cut["samples"], 137);
    for (const char* pszKey :
         {"friction_psi", "friction_max_psi", "bench_set_low_psi", "bench_set_high_psi",
          "spring_rate_psi_per_percent", "hysteresis_deadband_percent"}) {
        ASSERT_TRUE(cut.contains(pszKey)) << pszKey;
        EXPECT_TRUE(cut[pszKey].is_null()) << pszKey;
        // Each empty figure has a note that names it.
        const json& notes = cut["notes"];
        const bool bNamed = std::any_of(notes.begin(), notes.end(), [&](const json& note) {
            return note["figure"] == pszKey && note["step"].is_null() &&
                   !note["text"].get<std::string>().empty();
        });
        EXPECT_TRUE(bNamed) << pszKey << ": " << notes.dump();
    }
    // The file's own note, about the ramp's end, names no figure.
    EXPECT_TRUE(cut["notes"][0]["figure"].is_null());
    EXPECT_EQ(cut["analysis_version"], step["analysis_version"]);
}

TEST_F(CAnalyzeCommandTest, AreaAndStrokeGiveForcesInTheUnitsAsked) {
    ASSERT_EQ(RunCli({"analyze", m_strRamp, "--json", "--area", "445.16", "cm2", "--stroke", "38.1",
                      "mm"},
                     m_console),
              0)
        << m_console.ErrText();
    const json ramp = json::parse(m_console.OutText())[0];
    // 445.16 cm2 is 69 in2 to five digits; 38.1 mm is 1.5 in.
    const double fPsi = ramp["friction_psi"];
    EXPECT_NEAR(ramp["friction_lbf"].get<double>(), fPsi * 69, fPsi * 69 * 1e-5);
    const double fRate = ramp["spring_rate_psi_per_percent"];
    EXPECT_NEAR(ramp["spring_rate_lbf_per_in"].get<double>(), fRate * 69 * 100 / 1.5, 0.01);
    EXPECT_NEAR(ramp["spring_rate_n_per_mm"].get<double>(),
                ramp["spring_rate_lbf_per_in"].get<double>() * 4.4482216152605 / 25.4, 1e-9);
}

TEST_F(CAnalyzeCommandTest, TableShowsTheFiguresAndADashForWhatCannotBeFormed) {
    EXPECT_EQ(RunCli({"analyze", m_strRamp, m_strCut, m_strStep}, m_console), 0);
    EXPECT_EQ(m_console.ErrText(), "");
    const std::string strOut = m_console.OutText();
    const SAnalysis ramp = Analysis(m_strRamp);
    char szFriction[64];
    std::snprintf(szFriction, sizeof szFriction, " %.3f psi\n", *ramp.ramp->fFrictionPsi);
    EXPECT_NE(strOut.find(m_strRamp + ": ramp, 400 samples of 0.100 s, with pressures"),
              std::string::npos)
        << strOut;
    EXPECT_NE(strOut.find(szFriction, strOut.find("  Friction, mean ")), std::string::npos)
        << strOut;
    const std::size_t nCut = strOut.find(m_strCut + ": ramp, 137 samples");
    ASSERT_NE(nCut, std::string::npos) << strOut;
    // The dash, and beside it why.
    const std::size_t nFriction = strOut.find("  Friction, mean ", nCut);
    const std::string strLine = strOut.substr(nFriction, strOut.find('\n', nFriction) - nFriction);
    const std::size_t nDash = strLine.find(" - ");
    EXPECT_NE(nDash, std::string::npos) << strLine;
    EXPECT_NE(strLine.find("needs an opening and a closing stroke", nDash), std::string::npos)
        << strLine;
    EXPECT_NE(strOut.find("  note: the ramp ends at", nCut), std::string::npos) << strOut;
    EXPECT_NE(strOut.find(m_strStep + ": step, 300 samples of 0.050 s, without pressures"),
              std::string::npos)
        << strOut;
}

// A valve sheet grades the figures; the command line's area wins over the sheet's.
TEST_F(CAnalyzeCommandTest, AValveSheetGradesTheFigures) {
    const SAnalysis plain = Analysis(m_strRamp);
    const double fFriction = *plain.ramp->fFrictionPsi;
    const std::string strSheet = FreshPath("FV-101.json");
    WriteFileBytes(strSheet,
                   "{\"tag\": \"FV-101\", \"bench_set_psi\": [3, 15], "
                   "\"area\": [50, \"in2\"], \"limits\": {\"friction_psi\": " +
                       std::to_string(fFriction / 2) + "}}");
    ASSERT_EQ(RunCli({"analyze", m_strRamp, m_strStep, "--json", "--valve", strSheet, "--area",
                      "69", "in2"},
                     m_console),
              0)
        << m_console.ErrText();
    const json list = json::parse(m_console.OutText());
    const json& ramp = list[0];
    EXPECT_EQ(ramp["valve"]["tag"], "FV-101");
    EXPECT_EQ(ramp["valve"]["area_in2"], 69.0);
    EXPECT_NEAR(ramp["friction_lbf"].get<double>(), fFriction * 69, 1e-6);
    const json& friction = ramp["grades"]["friction_psi"];
    EXPECT_EQ(friction["value"], fFriction);
    EXPECT_EQ(friction["status"], "out_of_specification");
    EXPECT_EQ(ramp["status"], "out_of_specification");
    EXPECT_EQ(ramp["grades"]["bench_set_low_psi"]["status"], "ok");  // the model's 3 to 15 psi
    // A step: no limit on the sheet for its figures and no default but hunting's, which no
    // step shows.
    EXPECT_TRUE(list[1]["grades"].empty());
    EXPECT_EQ(list[1]["status"], "ok");

    // The table says the same.
    CTestConsole console;
    ASSERT_EQ(RunCli({"analyze", m_strRamp, "--valve", strSheet}, console), 0);
    const std::string strOut = console.OutText();
    EXPECT_NE(strOut.find("  status: Out of specification\n"), std::string::npos) << strOut;
    EXPECT_NE(strOut.find("Out of specification (limit "), strOut.find("  Friction, mean "))
        << strOut;

    for (const char* pszSheet : {"{\"limits\": {\"friction\": 1}}", "not json"}) {
        SCOPED_TRACE(pszSheet);
        WriteFileBytes(strSheet, pszSheet);
        CTestConsole refused;
        EXPECT_EQ(RunCli({"analyze", m_strRamp, "--valve", strSheet}, refused),
                  ExitStatus(EExit::Usage));
        EXPECT_EQ(refused.OutText(), "");
        EXPECT_EQ(refused.ErrText().rfind("nemra-cli analyze: " + strSheet + ": ", 0), 0u)
            << refused.ErrText();
    }
}

TEST_F(CAnalyzeCommandTest, BadActuatorSizesAreUsageErrors) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"analyze", "x.sig", "--area", "69", "acres"},
          std::vector<std::string>{"analyze", "x.sig", "--area", "-3", "in2"},
          std::vector<std::string>{"analyze", "x.sig", "--stroke", "1.5", "furlong"},
          std::vector<std::string>{"analyze", "x.sig", "--stroke", "1,5", "in"}}) {
        CTestConsole console;
        EXPECT_EQ(RunCli(args, console), ExitStatus(EExit::Usage)) << args[3];
        EXPECT_EQ(console.OutText(), "");
        EXPECT_NE(console.ErrText().find("needs a value above 0 and a unit"), std::string::npos)
            << console.ErrText();
    }
}

}  // namespace
