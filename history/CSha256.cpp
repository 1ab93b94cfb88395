#include "history/CSha256.h"

#include <openssl/evp.h>

#include <stdexcept>

std::string CSha256::Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int nDigest = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), digest, &nDigest, EVP_sha256(), nullptr)) {
        throw std::runtime_error("SHA-256 could not be computed");
    }
    static const char HEX[] = "0123456789abcdef";
    std::string strHex;
    strHex.reserve(2 * nDigest);
    for (unsigned int i = 0; i < nDigest; ++i) {
        strHex.push_back(HEX[digest[i] >> 4]);
        strHex.push_back(HEX[digest[i] & 0x0f]);
    }
    return strHex;
}
