// Reads a DIALOGEX template from this program's resources, so tests can check the template
// itself: the live window already shows what the dialog manager made of it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

struct SDialogItem {
    DWORD nExStyle;
    DWORD nStyle;
    short x, y, cx, cy;
    int nId;
    std::string strClass;  // a predefined class by its name ("Button", "Edit", ...)
    std::string strText;   // "#128" for a resource ordinal
};

struct SLoadedDialog {
    DWORD nExStyle = 0;
    DWORD nStyle = 0;
    short cx = 0, cy = 0;
    std::string strCaption;
    WORD nPointSize = 0;
    std::string strFont;
    std::vector<SDialogItem> items;
};

class CDialogTemplate {
public:
    static bool Load(int nId, SLoadedDialog* pTemplate) {
        HRSRC hResource = ::FindResourceA(nullptr, MAKEINTRESOURCEA(nId), RT_DIALOG);
        if (hResource == nullptr) {
            return false;
        }
        const auto* p =
            static_cast<const BYTE*>(::LockResource(::LoadResource(nullptr, hResource)));
        if (Word(p) != 1 || Word(p + 2) != 0xFFFF) {
            return false;  // not a DIALOGEX
        }
        pTemplate->nExStyle = Dword(p + 8);
        pTemplate->nStyle = Dword(p + 12);
        const WORD nItems = Word(p + 16);
        pTemplate->cx = static_cast<short>(Word(p + 22));
        pTemplate->cy = static_cast<short>(Word(p + 24));
        p += 26;
        SkipSzOrOrd(p);  // menu
        SkipSzOrOrd(p);  // class
        pTemplate->strCaption = String(p);
        if (pTemplate->nStyle & (DS_SETFONT | DS_SHELLFONT)) {
            pTemplate->nPointSize = Word(p);
            p += 6;  // size, weight, italic, character set
            pTemplate->strFont = String(p);
        }
        for (WORD i = 0; i < nItems; ++i) {
            p = Align(p, 4);
            SDialogItem item{};
            item.nExStyle = Dword(p + 4);
            item.nStyle = Dword(p + 8);
            item.x = static_cast<short>(Word(p + 12));
            item.y = static_cast<short>(Word(p + 14));
            item.cx = static_cast<short>(Word(p + 16));
            item.cy = static_cast<short>(Word(p + 18));
            item.nId = static_cast<int>(static_cast<std::int32_t>(Dword(p + 20)));
            p += 24;
            item.strClass = ClassOrOrdinal(p);
            item.strText = TextOrOrdinal(p);
            const WORD nExtra = Word(p);
            p += 2 + nExtra;
            pTemplate->items.push_back(item);
        }
        return true;
    }

private:
    static WORD Word(const BYTE* p) { return static_cast<WORD>(p[0] | p[1] << 8); }
    static DWORD Dword(const BYTE* p) { return Word(p) | static_cast<DWORD>(Word(p + 2)) << 16; }
    static const BYTE* Align(const BYTE* p, std::uintptr_t n) {
        return reinterpret_cast<const BYTE*>((reinterpret_cast<std::uintptr_t>(p) + n - 1) &
                                             ~(n - 1));
    }
    static std::string String(const BYTE*& p) {
        std::string strText;
        for (; Word(p) != 0; p += 2) {
            strText += static_cast<char>(Word(p));  // the templates hold ASCII only
        }
        p += 2;
        return strText;
    }
    static void SkipSzOrOrd(const BYTE*& p) {
        if (Word(p) == 0xFFFF) {
            p += 4;
        } else {
            String(p);
        }
    }
    static std::string ClassOrOrdinal(const BYTE*& p) {
        if (Word(p) != 0xFFFF) {
            return String(p);
        }
        const WORD nAtom = Word(p + 2);
        p += 4;
        switch (nAtom) {
            case 0x80:
                return "Button";
            case 0x81:
                return "Edit";
            case 0x82:
                return "Static";
            case 0x83:
                return "ListBox";
            default:
                return "#" + std::to_string(nAtom);
        }
    }
    static std::string TextOrOrdinal(const BYTE*& p) {
        if (Word(p) != 0xFFFF) {
            return String(p);
        }
        const WORD nOrdinal = Word(p + 2);
        p += 4;
        return "#" + std::to_string(nOrdinal);
    }
};
