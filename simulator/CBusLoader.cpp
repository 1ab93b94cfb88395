#include "CBusLoader.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>
#include <vector>

#include "ByteOrder.h"
#include "CActuatorModel.h"
#include "JsonChecks.h"
#include "fieldbus/library.h"

namespace {

using json_checks::ArrayOf;
using json_checks::ExpectObject;
using json_checks::Fail;
using json_checks::Flag;
using json_checks::Index;
using json_checks::Item;
using json_checks::Member;
using json_checks::Number;
using json_checks::Required;
using json_checks::Signed;
using json_checks::Text;
using json_checks::Unsigned;
using nlohmann::json;

constexpr std::size_t MAX_SAMPLES = 65535;

std::vector<std::uint8_t> IntegerBytes(const json* pValue, const std::string& strPath,
                                       std::size_t nBytes, bool bSigned) {
    std::vector<std::uint8_t> bytes(nBytes);
    if (pValue == nullptr) {
        return bytes;
    }
    const std::uint64_t nMaxUnsigned = (std::uint64_t{1} << (8 * nBytes)) - 1;
    std::uint64_t nBits = 0;
    if (bSigned) {
        const std::int64_t nHalf = std::int64_t{1} << (8 * nBytes - 1);
        nBits = static_cast<std::uint64_t>(Signed(*pValue, strPath, -nHalf, nHalf - 1));
    } else {
        nBits = Unsigned(*pValue, strPath, nMaxUnsigned);
    }
    StoreBigEndian(nBits & nMaxUnsigned, bytes.data(), nBytes);
    return bytes;
}

std::size_t FieldSize(const json& parameter, const std::string& strPath, std::size_t nDefault) {
    const json* pSize = Member(parameter, "size");
    const std::size_t nSize =
        pSize != nullptr ? Unsigned(*pSize, Item(strPath, "size"), 0xFFFF) : nDefault;
    if (nSize == 0) {
        Fail(Item(strPath, "size"), "must be at least 1");
    }
    return nSize;
}

// Visible strings are padded with spaces, as devices keep them.
std::vector<std::uint8_t> TextBytes(const json& parameter, const json* pValue,
                                    const std::string& strPath) {
    const std::string strText =
        pValue != nullptr ? Text(*pValue, Item(strPath, "value"), 0xFFFF) : std::string();
    const std::size_t nSize = FieldSize(parameter, strPath, strText.size());
    if (strText.size() > nSize) {
        Fail(Item(strPath, "value"), "longer than its size");
    }
    std::vector<std::uint8_t> bytes(strText.begin(), strText.end());
    bytes.resize(nSize, ' ');
    return bytes;
}

std::vector<std::uint8_t> RawBytes(const json& parameter, const json* pValue,
                                   const std::string& strPath) {
    std::vector<std::uint8_t> bytes;
    if (pValue != nullptr) {
        const std::string strValuePath = Item(strPath, "value");
        for (std::size_t i = 0; i < ArrayOf(*pValue, strValuePath).size(); ++i) {
            bytes.push_back(
                static_cast<std::uint8_t>(Unsigned((*pValue)[i], Index(strValuePath, i), 255)));
        }
    }
    const std::size_t nSize = FieldSize(parameter, strPath, bytes.size());
    if (bytes.size() > nSize) {
        Fail(Item(strPath, "value"), "longer than its size");
    }
    bytes.resize(nSize, 0);
    return bytes;
}

std::vector<std::uint8_t> ParameterBytes(const json& parameter, const std::string& strPath) {
    const std::string strType =
        Text(Required(parameter, strPath, "type"), Item(strPath, "type"), 16);
    const json* pValue = Member(parameter, "value");
    const std::string strValuePath = Item(strPath, "value");
    if (strType != "text" && strType != "bytes" && Member(parameter, "size") != nullptr) {
        Fail(Item(strPath, "size"), "only text and bytes have a size");
    }
    if (strType == "u8" || strType == "u16" || strType == "u32") {
        return IntegerBytes(pValue, strValuePath, std::stoul(strType.substr(1)) / 8, false);
    }
    if (strType == "i8" || strType == "i16" || strType == "i32") {
        return IntegerBytes(pValue, strValuePath, std::stoul(strType.substr(1)) / 8, true);
    }
    if (strType == "float") {
        std::vector<std::uint8_t> bytes(4);
        StoreBigEndianFloat(
            pValue != nullptr ? static_cast<float>(Number(*pValue, strValuePath)) : 0.0f,
            bytes.data());
        return bytes;
    }
    if (strType == "text") {
        return TextBytes(parameter, pValue, strPath);
    }
    if (strType == "bytes") {
        return RawBytes(parameter, pValue, strPath);
    }
    Fail(Item(strPath, "type"), "unknown type \"" + strType + "\"");
}

std::unique_ptr<CParameter> ParseParameter(const json& node, const std::string& strPath) {
    ExpectObject(node, strPath, {"name", "type", "value", "size", "writable"});
    const std::string strName = Text(Required(node, strPath, "name"), Item(strPath, "name"), 64);
    if (strName.empty()) {
        Fail(Item(strPath, "name"), "empty");
    }
    const json* pWritable = Member(node, "writable");
    const bool bWritable = pWritable == nullptr || Flag(*pWritable, Item(strPath, "writable"));
    return std::make_unique<CParameter>(strName, ParameterBytes(node, strPath), bWritable);
}

std::vector<CSample> ExplicitSamples(const json& node, const std::string& strPath) {
    std::vector<CSample> samples;
    for (std::size_t i = 0; i < ArrayOf(node, strPath).size(); ++i) {
        const std::string strItem = Index(strPath, i);
        const json& values = ArrayOf(node[i], strItem);
        if (values.size() != 2 && values.size() != 4) {
            Fail(strItem, "expected [command, position] or [command, position, top, bottom]");
        }
        float af[4] = {0, 0, 0, 0};
        for (std::size_t j = 0; j < values.size(); ++j) {
            af[j] = static_cast<float>(Number(values[j], Index(strItem, j)));
        }
        samples.push_back(CSample{af[0], af[1], af[2], af[3]});
    }
    return samples;
}

void SetIfPresent(const json& node, const std::string& strPath, const char* pszKey, double* pf) {
    if (const json* pMember = Member(node, pszKey)) {
        *pf = Number(*pMember, Item(strPath, pszKey));
    }
}

CActuatorModel::CConfig ModelConfig(const json& node, const std::string& strPath) {
    CActuatorModel::CConfig config;
    SetIfPresent(node, strPath, "springLowPsi", &config.fSpringLowPsi);
    SetIfPresent(node, strPath, "springHighPsi", &config.fSpringHighPsi);
    SetIfPresent(node, strPath, "supplyPsi", &config.fSupplyPsi);
    SetIfPresent(node, strPath, "staticFrictionPsi", &config.fStaticFrictionPsi);
    SetIfPresent(node, strPath, "slidingFrictionPsi", &config.fSlidingFrictionPsi);
    SetIfPresent(node, strPath, "lagS", &config.fLagS);
    SetIfPresent(node, strPath, "gainPsiPerPercent", &config.fGainPsiPerPercent);
    SetIfPresent(node, strPath, "resetPsiPerPercentS", &config.fResetPsiPerPercentS);
    SetIfPresent(node, strPath, "strokeSpeedPercentS", &config.fStrokeSpeedPercentS);
    SetIfPresent(node, strPath, "pressureNoisePsi", &config.fPressureNoisePsi);
    SetIfPresent(node, strPath, "positionNoisePercent", &config.fPositionNoisePercent);
    SetIfPresent(node, strPath, "commandNoisePercent", &config.fCommandNoisePercent);
    SetIfPresent(node, strPath, "deadZonePercent", &config.fDeadZonePercent);
    SetIfPresent(node, strPath, "breathingPsiPerPercentS", &config.fBreathingPsiPerPercentS);
    if (const json* pSeed = Member(node, "seed")) {
        config.nSeed =
            static_cast<std::uint32_t>(Unsigned(*pSeed, Item(strPath, "seed"), 0xFFFFFFFF));
    }
    if (config.fSpringHighPsi <= config.fSpringLowPsi) {
        Fail(Item(strPath, "springHighPsi"), "must be above springLowPsi");
    }
    if (config.fLagS <= 0) {
        Fail(Item(strPath, "lagS"), "must be above 0");
    }
    if (config.fGainPsiPerPercent < 0 || config.fResetPsiPerPercentS < 0) {
        Fail(Item(strPath,
                  config.fGainPsiPerPercent < 0 ? "gainPsiPerPercent" : "resetPsiPerPercentS"),
             "must be 0 or more");
    }
    if (config.fStrokeSpeedPercentS <= 0) {
        Fail(Item(strPath, "strokeSpeedPercentS"), "must be above 0");
    }
    if (config.fSupplyPsi <= 0) {
        Fail(Item(strPath, "supplyPsi"), "must be above 0");
    }
    const std::pair<const char*, double> notNegative[] = {
        {"pressureNoisePsi", config.fPressureNoisePsi},
        {"positionNoisePercent", config.fPositionNoisePercent},
        {"commandNoisePercent", config.fCommandNoisePercent},
        {"deadZonePercent", config.fDeadZonePercent},
        {"breathingPsiPerPercentS", config.fBreathingPsiPerPercentS},
    };
    for (const auto& [pszKey, fValue] : notNegative) {
        if (fValue < 0) {
            Fail(Item(strPath, pszKey), "must be 0 or more");
        }
    }
    if (config.fSlidingFrictionPsi < 0 || config.fStaticFrictionPsi < config.fSlidingFrictionPsi) {
        Fail(Item(strPath, "staticFrictionPsi"), "must be at least slidingFrictionPsi, both >= 0");
    }
    return config;
}

std::vector<float> ModelCommands(const json& node, const std::string& strPath,
                                 std::size_t nSamples) {
    const std::string strTest = Text(Required(node, strPath, "test"), Item(strPath, "test"), 8);
    if (strTest == "ramp") {
        double fLow = 0;
        double fHigh = 100;
        SetIfPresent(node, strPath, "lowPercent", &fLow);
        SetIfPresent(node, strPath, "highPercent", &fHigh);
        return CActuatorModel::RampCommands(nSamples, fLow, fHigh);
    }
    if (strTest == "step") {
        std::vector<double> levels = {20, 25, 20, 35, 50, 75, 50};
        if (const json* pSteps = Member(node, "steps")) {
            const std::string strStepsPath = Item(strPath, "steps");
            levels.clear();
            for (std::size_t i = 0; i < ArrayOf(*pSteps, strStepsPath).size(); ++i) {
                levels.push_back(Number((*pSteps)[i], Index(strStepsPath, i)));
            }
        }
        return CActuatorModel::StepCommands(nSamples, levels);
    }
    Fail(Item(strPath, "test"), "expected \"ramp\" or \"step\"");
}

std::vector<CSample> ModelSamples(const json& node, const std::string& strPath,
                                  double fSampleTime) {
    ExpectObject(node, strPath,
                 {"test",
                  "samples",
                  "recorded",
                  "steps",
                  "lowPercent",
                  "highPercent",
                  "springLowPsi",
                  "springHighPsi",
                  "supplyPsi",
                  "staticFrictionPsi",
                  "slidingFrictionPsi",
                  "lagS",
                  "gainPsiPerPercent",
                  "resetPsiPerPercentS",
                  "strokeSpeedPercentS",
                  "pressureNoisePsi",
                  "positionNoisePercent",
                  "commandNoisePercent",
                  "deadZonePercent",
                  "breathingPsiPerPercentS",
                  "seed"});
    const std::size_t nSamples =
        Unsigned(Required(node, strPath, "samples"), Item(strPath, "samples"), MAX_SAMPLES);
    if (fSampleTime <= 0) {
        Fail(Item(strPath, "samples"), "a model needs a sampleTime above 0");
    }
    CActuatorModel model(ModelConfig(node, strPath));
    std::vector<CSample> samples = model.Run(ModelCommands(node, strPath, nSamples), fSampleTime);
    // A signature cut short keeps only the samples taken so far.
    if (const json* pRecorded = Member(node, "recorded")) {
        samples.resize(Unsigned(*pRecorded, Item(strPath, "recorded"), nSamples));
    }
    return samples;
}

void ParseSignature(const json& node, const std::string& strPath, CBlock& block) {
    ExpectObject(node, strPath, {"flags", "sampleTime", "samples", "model", "counter", "index"});
    const auto nFlags = static_cast<std::uint8_t>(
        Unsigned(Required(node, strPath, "flags"), Item(strPath, "flags"), 0xFF));
    const double fSampleTime =
        Number(Required(node, strPath, "sampleTime"), Item(strPath, "sampleTime"));
    const json* pSamples = Member(node, "samples");
    const json* pModel = Member(node, "model");
    if ((pSamples == nullptr) == (pModel == nullptr)) {
        Fail(strPath, "needs either samples or model");
    }
    std::vector<CSample> samples = pSamples != nullptr
                                       ? ExplicitSamples(*pSamples, Item(strPath, "samples"))
                                       : ModelSamples(*pModel, Item(strPath, "model"), fSampleTime);
    if (samples.size() > MAX_SAMPLES) {
        Fail(Item(strPath, "samples"), "more than 65535 samples");
    }
    const json* pCounter = Member(node, "counter");
    const auto nCounter = static_cast<std::uint16_t>(
        pCounter != nullptr ? Unsigned(*pCounter, Item(strPath, "counter"), 0xFFFF)
                            : samples.size());
    const json* pIndex = Member(node, "index");
    const auto nIndex = static_cast<std::uint16_t>(
        pIndex != nullptr ? Unsigned(*pIndex, Item(strPath, "index"), 0xFFFF) : 0);
    if (!block.AddSignature(nFlags, static_cast<float>(fSampleTime), std::move(samples), nCounter,
                            nIndex)) {
        Fail(strPath, "the block already has a parameter of a signature's name");
    }
}

std::unique_ptr<CBlock> ParseBlock(const json& node, const std::string& strPath) {
    ExpectObject(node, strPath, {"tag", "kind", "parameters", "signature"});
    auto pBlock = std::make_unique<CBlock>(
        Text(Required(node, strPath, "tag"), Item(strPath, "tag"), BLOCK_TAG_SIZE - 1),
        static_cast<std::uint32_t>(
            Unsigned(Required(node, strPath, "kind"), Item(strPath, "kind"), 0xFFFFFFFF)));
    if (const json* pParameters = Member(node, "parameters")) {
        const std::string strList = Item(strPath, "parameters");
        for (std::size_t i = 0; i < ArrayOf(*pParameters, strList).size(); ++i) {
            const std::string strItem = Index(strList, i);
            if (!pBlock->AddParameter(ParseParameter((*pParameters)[i], strItem))) {
                Fail(Item(strItem, "name"), "a second parameter of that name");
            }
        }
    }
    if (const json* pSignature = Member(node, "signature")) {
        ParseSignature(*pSignature, Item(strPath, "signature"), *pBlock);
    }
    return pBlock;
}

std::unique_ptr<CVfd> ParseVfd(const json& node, const std::string& strPath) {
    ExpectObject(node, strPath, {"tag", "blocks"});
    auto pVfd = std::make_unique<CVfd>(
        Text(Required(node, strPath, "tag"), Item(strPath, "tag"), VFD_TAG_SIZE - 1));
    if (const json* pBlocks = Member(node, "blocks")) {
        const std::string strList = Item(strPath, "blocks");
        for (std::size_t i = 0; i < ArrayOf(*pBlocks, strList).size(); ++i) {
            const std::string strItem = Index(strList, i);
            if (!pVfd->AddBlock(ParseBlock((*pBlocks)[i], strItem))) {
                Fail(Item(strItem, "tag"), "a second block of that tag in the VFD");
            }
        }
    }
    return pVfd;
}

std::unique_ptr<CDevice> ParseDevice(const json& node, const std::string& strPath) {
    ExpectObject(node, strPath, {"id", "tag", "node", "vfds"});
    auto pDevice = std::make_unique<CDevice>();
    pDevice->m_strId = Text(Required(node, strPath, "id"), Item(strPath, "id"), DEVICE_ID_SIZE - 1);
    pDevice->m_strTag =
        Text(Required(node, strPath, "tag"), Item(strPath, "tag"), DEVICE_TAG_SIZE - 1);
    pDevice->m_nNode = static_cast<std::uint8_t>(
        Unsigned(Required(node, strPath, "node"), Item(strPath, "node"), 0xFF));
    if (const json* pVfds = Member(node, "vfds")) {
        const std::string strList = Item(strPath, "vfds");
        for (std::size_t i = 0; i < ArrayOf(*pVfds, strList).size(); ++i) {
            pDevice->m_vfds.push_back(ParseVfd((*pVfds)[i], Index(strList, i)));
        }
    }
    return pDevice;
}

std::unique_ptr<CInterface> ParseInterface(const json& node, const std::string& strPath) {
    ExpectObject(node, strPath, {"name", "devices"});
    auto pInterface = std::make_unique<CInterface>();
    pInterface->m_strName =
        Text(Required(node, strPath, "name"), Item(strPath, "name"), INTERFACE_NAME_SIZE - 1);
    if (const json* pDevices = Member(node, "devices")) {
        const std::string strList = Item(strPath, "devices");
        for (std::size_t i = 0; i < ArrayOf(*pDevices, strList).size(); ++i) {
            pInterface->m_devices.push_back(ParseDevice((*pDevices)[i], Index(strList, i)));
        }
    }
    return pInterface;
}

}  // namespace

std::shared_ptr<CBus> CBusLoader::Parse(const std::string& strJson) {
    // Comments are allowed, so a hand-kept bus file can say what each device is for.
    const json root = json::parse(strJson, nullptr, true, true);
    ExpectObject(root, "", {"latencyUs", "interfaces"});
    auto pBus = std::make_shared<CBus>();
    if (const json* pLatency = Member(root, "latencyUs")) {
        pBus->m_fLatencyUs = Number(*pLatency, "latencyUs");
        if (!(pBus->m_fLatencyUs >= 0) || !std::isfinite(pBus->m_fLatencyUs)) {
            Fail("latencyUs", "must be 0 or more");
        }
    }
    const json& interfaces = ArrayOf(Required(root, "", "interfaces"), "interfaces");
    for (std::size_t i = 0; i < interfaces.size(); ++i) {
        pBus->m_interfaces.push_back(ParseInterface(interfaces[i], Index("interfaces", i)));
    }
    return pBus;
}
