#include "cli/CDescriptorBuffer.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

long long WriteSome(int nFd, const char* pBytes, std::size_t nSize) {
#ifdef _WIN32
    return _write(nFd, pBytes, static_cast<unsigned>(nSize));
#else
    return write(nFd, pBytes, nSize);
#endif
}

}  // namespace

CDescriptorBuffer::CDescriptorBuffer(int nFd) : m_nFd(nFd) {
    setp(m_buffer, m_buffer + sizeof m_buffer);
}

CDescriptorBuffer::~CDescriptorBuffer() {
    WriteOut();
}

std::string CDescriptorBuffer::ErrorText() const {
    return m_nErrno == 0 ? std::string() : std::strerror(m_nErrno);
}

CDescriptorBuffer::int_type CDescriptorBuffer::overflow(int_type nChar) {
    if (!WriteOut()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(nChar, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(nChar);
        pbump(1);
    }
    return traits_type::not_eof(nChar);
}

int CDescriptorBuffer::sync() {
    return WriteOut() ? 0 : -1;
}

// After a failure the bytes are dropped: a reader that has gone will not come back.
bool CDescriptorBuffer::WriteOut() {
    const char* pNext = pbase();
    while (pNext < pptr() && m_nErrno == 0) {
        const long long nWritten =
            WriteSome(m_nFd, pNext, static_cast<std::size_t>(pptr() - pNext));
        if (nWritten < 0 && errno == EINTR) {
            continue;
        }
        if (nWritten <= 0) {
            m_nErrno = nWritten < 0 ? errno : EIO;
            break;
        }
        pNext += nWritten;
    }
    setp(m_buffer, m_buffer + sizeof m_buffer);
    return m_nErrno == 0;
}
