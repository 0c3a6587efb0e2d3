// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/charset.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace trq::config {
namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(::iconv_open(to, from))
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("no character set conversion from ") + from + " to " + to);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    ~Converter() { ::iconv_close(cd_); }

    // Converts `text`; an input byte sequence that cannot be converted is
    // replaced by `replacement` and skipped (`skip` bytes, or one byte).
    std::string run(std::string_view text, std::string_view replacement, bool utf8Input)
    {
        ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        out.reserve(text.size() * 2);
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        char buffer[256];
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t rc = ::iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            if (rc != static_cast<std::size_t>(-1))
                continue;
            if (errno == E2BIG)
                continue;
            // EILSEQ (not convertible) or EINVAL (incomplete sequence at the end).
            out.append(replacement);
            std::size_t skip = 1;
            if (utf8Input && errno == EILSEQ)
                skip = utf8SequenceLength(in, inLeft);
            if (errno == EINVAL)
                skip = inLeft;
            in += skip;
            inLeft -= skip;
            ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    // Length of the (possibly unrepresentable) UTF-8 character starting with
    // `lead`, so that a whole character is replaced by one '?'.
    static std::size_t utf8SequenceLength(const char* p, std::size_t left)
    {
        const auto lead = static_cast<unsigned char>(p[0]);
        std::size_t n = 1;
        if (lead >= 0xC2 && lead < 0xE0)
            n = 2;
        else if (lead >= 0xE0 && lead < 0xF0)
            n = 3;
        else if (lead >= 0xF0 && lead < 0xF5)
            n = 4;
        if (n > left)
            return 1;
        for (std::size_t i = 1; i < n; ++i)
            if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80)
                return 1;
        return n;
    }

    iconv_t cd_;
};

} // namespace

std::string cp1250ToUtf8(std::string_view text)
{
    Converter conv("UTF-8", "WINDOWS-1250");
    return conv.run(text, "\xEF\xBF\xBD", false);
}

std::string utf8ToCp1250(std::string_view text)
{
    Converter conv("WINDOWS-1250", "UTF-8");
    return conv.run(text, "?", true);
}

bool isValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The well-formed sequences: the lead byte fixes the length and the
        // range of the second byte (which rules out overlong forms, the
        // surrogates and code points above U+10FFFF); later bytes are
        // 0x80-0xBF.
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (text.size() - i < length)
            return false;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (second < low || second > high)
            return false;
        for (std::size_t k = 2; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next < 0x80 || next > 0xBF)
                return false;
        }
        i += length;
    }
    return true;
}

} // namespace trq::config
