#include "upload/CTestMode.h"

#include "fieldbus/BlockKinds.h"

void CTestMode::Map(CByteParam& flags, CWordParam& counter, CWordParam& index, CRecordParam& data,
                    CFloatParam& sampleTime) {
    flags.Resolve(BLOCK_KIND_TEST_1, "ALERT_KEY");
    counter.Resolve(BLOCK_KIND_TEST_2, "STRATEGY");
    index.Resolve(BLOCK_KIND_TEST_1, "STRATEGY");
    data.Resolve(BLOCK_KIND_TEST_1, "TAG_DESC");
    sampleTime.Resolve(BLOCK_KIND_TEST_2, "HI_LIM");
}

void CTestMode::Seed(CWordParam& counter, CByteParam& flags, CFloatParam& sampleTime) {
    counter.m_value = SEED_COUNTER;
    counter.Write();
    flags.m_value = SEED_FLAGS;
    flags.Write();
    sampleTime.m_value = SEED_SAMPLE_TIME;
    sampleTime.Write();
}

// Single-precision constants, double intermediates, each result rounded to single when stored.
// The bottom pressure takes the top pressure before its rounding and the command after it.
void CTestMode::Replace(int nIndex, SSignatureSample& sample) {
    const double dT = static_cast<float>(nIndex);
    const double dCommand = dT * static_cast<double>(0.02f);
    sample.fCommand = static_cast<float>(dCommand);
    sample.fPosition = sample.fCommand;
    const double dTop = static_cast<double>(100.0f) - dT * static_cast<double>(-0.011f);
    sample.fTopPressure = static_cast<float>(dTop);
    sample.fBottomPressure = static_cast<float>(dTop - static_cast<double>(sample.fCommand));
}
