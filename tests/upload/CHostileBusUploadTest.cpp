// The Upload command on buses whose lines cannot be taken at their word: the chosen line's own
// device is the one uploaded, whatever its tag holds, with or without the line's place.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CScriptedWindow.h"
#include "CTestClock.h"
#include "HostileBuses.h"
#include "UploadTestSupport.h"
#include "simulator/nifsim.h"
#include "upload/CUploadCommand.h"

namespace {

int RowsOf(const std::string& strFile) {
    const std::optional<std::string> bytes = FileBytes(strFile);
    return bytes ? static_cast<int>(std::count(bytes->begin(), bytes->end(), '\n')) - 6 : -1;
}

class CHostileBusUploadTest : public ::testing::TestWithParam<SHostileBus> {
public:
    static std::string Name(const ::testing::TestParamInfo<SHostileBus>& info) {
        return info.param.pszName;
    }

protected:
    void SetUp() override {
        ASSERT_EQ(nifsimLoadBus(HostileBusJson(GetParam()).c_str()), 0);
        ASSERT_EQ(m_session.ConnectAfresh(), 0);
    }
    void TearDown() override {
        m_session.Close(DESCRIPTOR_LINK);
        m_session.Close(DESCRIPTOR_SESSION);
        nifsimUseDefaultBus();
    }

    SUploadResult Upload(int nIndex, const std::string& strFile) {
        const int nChosen = GetParam().nChosen;
        CScriptedWindow window(CFieldbusSession::DeviceLine(m_session.Devices()[nChosen]), strFile);
        window.m_bOkWhenUnscripted = true;
        SUploadRequest request = window.Request();
        request.nDeviceIndex = nIndex;
        const SUploadResult result = CUploadCommand(m_session, window, TestClock()).Run(request);
        m_shown = window.m_shown;
        return result;
    }

    CQuietPrompt m_prompt;
    CFieldbusSession m_session{m_prompt};
    std::vector<std::string> m_shown;
};

TEST_P(CHostileBusUploadTest, TheChosenLinesOwnDeviceIsUploaded) {
    const SHostileBus& bus = GetParam();
    const SHostileDevice& chosen = bus.devices[bus.nChosen];
    // The dialogs give the line's place; a front end that does not know it gives -1.
    for (const int nIndex : {bus.nChosen, -1}) {
        SCOPED_TRACE(nIndex);
        if (nIndex < 0 && std::string(bus.pszName) == "LinesAlike") {
            continue;  // two records give this line: only its place tells them apart
        }
        const std::string strFile = FreshPath("hostile.sig");
        const SUploadResult result = Upload(nIndex, strFile);
        EXPECT_EQ(result.eEnd, EUploadEnd::Complete);
        EXPECT_EQ(m_session.DeviceTag(), chosen.strTag);
        EXPECT_EQ(RowsOf(strFile), chosen.nSamples);
    }
}

// The dialog's text stays as it is; the result says why nothing was found.
using CHostileBlocksUploadTest = CHostileBusUploadTest;

TEST_P(CHostileBlocksUploadTest, ABlockListAsFullAsACallHoldsIsNoted) {
    CScriptedWindow window(CFieldbusSession::DeviceLine(m_session.Devices()[0]),
                           FreshPath("blocks.sig"), {false});
    const SUploadResult result =
        CUploadCommand(m_session, window, TestClock()).Run(window.Request());
    EXPECT_EQ(result.eEnd, EUploadEnd::TestModeDeclined);
    EXPECT_TRUE(result.bBlockListFull);
}

INSTANTIATE_TEST_SUITE_P(Buses, CHostileBusUploadTest,
                         ::testing::ValuesIn(HostileBusesWhere(EHostileChoice::Uploads)),
                         CHostileBusUploadTest::Name);
INSTANTIATE_TEST_SUITE_P(Buses, CHostileBlocksUploadTest,
                         ::testing::ValuesIn(HostileBusesWhere(EHostileChoice::BlocksFull)),
                         CHostileBusUploadTest::Name);

}  // namespace
