// The name of each file of a round, from a pattern such as "{tag}_{date}.sig": {tag}, {date}
// (2024-03-09), {time} (142501) and {node} (two hex digits) are replaced, and a tag's
// characters that a file name cannot hold become '_'.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct SNameFields {
    std::string strTag;
    std::string strDate;
    std::string strTime;
    std::string strNode;
};

class CFileNamePattern {
public:
    static constexpr const char* DEFAULT = "{tag}_{date}.sig";

    // None, with the reason in strError, when the pattern is not one.
    static std::optional<CFileNamePattern> Parse(const std::string& strPattern,
                                                 std::string& strError);

    std::string NameFor(const SNameFields& fields) const;

    // Bytes a file name cannot hold on Linux or Windows become '_'; "." and ".." too.
    static std::string Safe(const std::string& strText);

private:
    enum class EPiece { Text, Tag, Date, Time, Node };
    struct SPiece {
        EPiece ePiece;
        std::string strText;
    };

    std::vector<SPiece> m_pieces;
};
