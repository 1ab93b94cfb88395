// A stream buffer that writes to a file descriptor and keeps the system's reason for the first
// write that failed, so a message can say why standard output could not be written.
#pragma once

#include <streambuf>
#include <string>

class CDescriptorBuffer : public std::streambuf {
public:
    explicit CDescriptorBuffer(int nFd);
    ~CDescriptorBuffer() override;
    CDescriptorBuffer(const CDescriptorBuffer&) = delete;
    CDescriptorBuffer& operator=(const CDescriptorBuffer&) = delete;

    // Empty while every write went through.
    std::string ErrorText() const;

protected:
    int_type overflow(int_type nChar) override;
    int sync() override;

private:
    bool WriteOut();

    int m_nFd;
    int m_nErrno = 0;
    char m_buffer[4096];
};
