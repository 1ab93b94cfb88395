// Test doubles for the session's window seams and a small builder for simulated buses.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "fieldbus/CDeviceListTarget.h"
#include "platform/CPrompt.h"

class CRecordingPrompt : public CPrompt {
public:
    void MessageBox(const std::string& strText) override {
        m_messages.push_back(strText);
        if (m_bThrowOnMessage) {
            throw std::runtime_error(strText);
        }
    }
    bool AskOkCancel(const std::string& strText) override {
        m_messages.push_back(strText);
        return false;
    }
    void BeginWaitCursor() override { ++m_nWaitBegins; }
    void EndWaitCursor() override { ++m_nWaitEnds; }

    std::vector<std::string> m_messages;
    int m_nWaitBegins = 0;
    int m_nWaitEnds = 0;
    bool m_bThrowOnMessage = false;
};

class CRecordingList : public CDeviceListTarget {
public:
    struct SLine {
        int nPosition;
        std::string strText;
    };
    void InsertLine(int nPosition, const std::string& strLine) override {
        m_lines.push_back({nPosition, strLine});
    }
    std::vector<SLine> m_lines;
};

struct SSimParam {
    std::string strName;
    std::vector<std::uint8_t> bytes;  // big-endian, as the device stores it
};

struct SSimBlock {
    std::string strTag;
    std::uint32_t nKind;
    std::vector<SSimParam> params;
};

struct SSimDevice {
    std::string strId;
    std::string strTag;
    std::uint8_t nNode;
    std::string strVfdTag;
    std::vector<SSimBlock> blocks;
};

// JSON text of a bus with one interface and these devices, no latency.
std::string BusJson(const std::vector<SSimDevice>& devices);

// Loads the bus into the stand-in library and starts counting and logging calls afresh.
void LoadBus(const std::vector<SSimDevice>& devices);

// Entry points of the logged calls, in order.
std::vector<std::string> LoggedEntries();
