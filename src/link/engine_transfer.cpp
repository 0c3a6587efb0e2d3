// SPDX-License-Identifier: GPL-3.0-or-later
// Block protocols of the receiver link.
//
// Loader read/verify: "R" -> status byte "0" -> frames of 256 data bytes and
// their XOR; after each frame (or time-out) the host purges its input and
// requests the block wanted next (0-127), or 0x80 to end.
// Loader write: "W", then frames of address (2 bytes, big-endian), 64 data
// bytes and the XOR of all 66; the loader answers "0" (accepted) or anything
// else; 0xED after the last accepted frame ends the write.
// Loader clear: "C"; one byte comes back for every 64 bytes cleared (512).
// Service menu (TRQ4200 command mode): "2403" dumps 128 bytes as text,
// "2402" stores 128 bytes given one per line.

#include "link/engine.h"

#include <cstdio>

namespace trq::link {
namespace {

// Moves the 32768-byte settings image between host and receiver over two protocols, the loader's
// binary frames and the service menu's text commands. Reading and verifying share one loop per
// protocol: it fetches a block and hands it to a callback, which stores or compares the data and
// may stop the run with a result of its own. Writing and clearing have their own loops. All of
// them share the port and progressStep_, which each transfer sets to its block size before its
// first command. Where blocks are retried, three repeats in a row are allowed and a good block
// resets the count.
constexpr int kLoaderReadBlock = 256;
constexpr int kLoaderWriteBlock = 64;
constexpr int kServiceBlock = 128;
constexpr std::size_t kServiceAnswer = 534; // 13 echoed + 512 dump + end of command
constexpr std::size_t kServiceEcho = 13;
constexpr std::size_t kServiceDump = 512;

// "7" (0x37) gives 7 and "f" (0x66) gives 0x66 - 0x57 = 15. The character is not checked, so the
// caller must pass a hexadecimal digit.
std::uint8_t hexDigit(std::uint8_t c)
{
    // Digits count from "0"; everything else from "a" (lower-case letters).
    return static_cast<std::uint8_t>(c <= '9' ? c - 0x30 : c - 0x57);
}

// Pads with zeros to at least `width` digits: hex(0x80, 4) gives "0080". A longer value is not cut
// to the width.
std::string hex(unsigned value, int width)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*X", width, value);
    return buf;
}

} // namespace

// Runs the loader's read protocol for both reading and verifying. The callback sees a block only
// after its XOR has matched, and blocks arrive in order, 0 to 127, once each. `codes` turns each
// way of ending into the caller's own result.
int LinkEngine::loaderBlockLoop(const LoaderReadCodes& codes, const LoaderFrame& onFrame)
{
    progressStep_ = kLoaderReadBlock;
    purgeBoth();
    send("R");
    armTimeout(500);
    const int status = readByte();
    if (status < 0) {
        log("No I2C read Status.");
        return codes.badStatus;
    }
    if (status != '0') {
        log("Status: " + hex(static_cast<unsigned>(status), 2));
        return codes.badStatus;
    }
    // Block 0 is not requested: the loader sends it after the status byte, so the loop waits for a
    // frame before it sends a block number.
    int block = 0, retries = 0;
    std::uint8_t frame[kLoaderReadBlock + 1];
    while (block < 128) {
        armTimeout(2000);
        if (!waitQueued(sizeof frame)) {
            // Time-outs and bad XORs share one counter. Three failures raise it to 3 and the
            // fourth in a row ends the run, with the code of that last failure.
            if (retries > 2)
                return codes.timeout;
            ++retries;
            pause(50);
            if (codes.logRetries) {
                log(messages_.format(kReadErr1,
                                     {block * kLoaderReadBlock, static_cast<long long>(port_.inQueue())}));
                // logRetries controls this cancel check as well as the log line.
                checkCancel();
            }
        } else {
            port_.read(frame, sizeof frame);
            std::uint8_t x = 0;
            for (int i = 0; i < kLoaderReadBlock; ++i)
                x ^= frame[i];
            // The last of the 257 bytes is the XOR of the 256 before it.
            if (x == frame[kLoaderReadBlock]) {
                if (const std::optional<int> stop =
                        onFrame(block, std::span<const std::uint8_t>(frame, kLoaderReadBlock)))
                    return *stop;
                stepProgress();
                checkCancel();
                // Moving on before the request below makes it ask for the next block. After a
                // failure `block` is unchanged, so the same request fetches the same block again.
                ++block;
                retries = 0;
            } else {
                if (retries > 2)
                    return codes.badFrame;
                if (codes.logRetries)
                    log(messages_.format(
                            kReadErr1, {block * kLoaderReadBlock, static_cast<long long>(port_.inQueue())}) +
                        " (E02)");
                ++retries;
            }
        }
        // The purge must come before the request. Bytes left from a broken frame would otherwise
        // count as the start of the next one and shift its data and XOR.
        port_.purgeInput();
        // After block 127 the counter is 128, so 0x80 goes out and the loop ends.
        sendByte(block < 128 ? static_cast<std::uint8_t>(block) : 0x80);
    }
    return codes.done;
}

int LinkEngine::readWithLoader(const BlockSink& sink)
{
    const LoaderReadCodes codes{result::kReadBadStatus, result::kReadTimeout, result::kReadBadFrame,
                                result::kReadOk, true};
    return loaderBlockLoop(codes, [&](int, std::span<const std::uint8_t> data) -> std::optional<int> {
        // A sink that fails ends the read by exception, not by a result code; returning nullopt
        // lets the loop go on.
        if (!sink(data))
            throw LinkPortError("Cannot write the file.");
        return std::nullopt;
    });
}

// Returns the image offset of the first byte that differs, or one of the codes below. A difference
// at byte 5 of block 2 gives 2 * 256 + 5 = 517. `image` must hold all 32768 bytes, as the index is
// not checked.
int LinkEngine::verifyWithLoader(std::span<const std::uint8_t> image)
{
    const LoaderReadCodes codes{result::kVerifyBadStatus, result::kVerifyTimeout, result::kVerifyBadFrame,
                                result::kVerifyEqual, false};
    return loaderBlockLoop(codes, [&](int block, std::span<const std::uint8_t> data) -> std::optional<int> {
        const std::size_t base = static_cast<std::size_t>(block) * kLoaderReadBlock;
        for (std::size_t k = 0; k < data.size(); ++k) {
            if (data[k] != image[base + k]) {
                port_.purgeInput();
                sendByte(0x80); // stop the loader: no further blocks
                return static_cast<int>(base + k);
            }
        }
        return std::nullopt;
    });
}

// Data byte k of a dump is given by the characters at 2 + 4k and 3 + 4k.
namespace {
// Reads 512 characters, four per byte, of which two are digits. The last byte, k = 127, uses
// characters 510 and 511, just inside the dump.
void decodeDump(const std::uint8_t* text, std::uint8_t* out)
{
    for (int k = 0; k < kServiceBlock; ++k)
        out[k] = static_cast<std::uint8_t>((hexDigit(text[2 + 4 * k]) << 4) + hexDigit(text[3 + 4 * k]));
}
} // namespace

// Makes one attempt at a 128-byte dump. The caller keeps `retries` between calls: it grows with
// each Retry, returns to 0 on success, and a time-out that finds it at 3 gives GaveUp. `data` is
// written only when Received is returned.
LinkEngine::ServiceDump LinkEngine::requestServiceDump(int address, int& retries, std::uint8_t* data)
{
    purgeBoth();
    send("2403\n");
    pause(settings_.delayMs);
    send(hex(static_cast<unsigned>(address), 4) + "\n");
    pause(2);
    send("80\n");
    armTimeout(2000);
    // Waits for the full 534 bytes although only 525 are read here. The other 9, the end of the
    // command, stay queued for the caller's waitForPrompt.
    if (!waitQueued(kServiceAnswer)) {
        if (retries > 2)
            return ServiceDump::GaveUp;
        pause(50);
        log(messages_.format(kReadErr1, {address, static_cast<long long>(port_.inQueue())}));
        ++retries;
        return ServiceDump::Retry;
    }
    std::uint8_t answer[kServiceDump];
    // The echo is read only to step over it; the dump then overwrites it in the same buffer.
    port_.read(answer, kServiceEcho);
    port_.read(answer, kServiceDump);
    retries = 0;
    decodeDump(answer, data);
    return ServiceDump::Received;
}

// Steps through the image in 256 dumps of 128 bytes. The callback gets the byte address, not a
// block number as in loaderBlockLoop.
int LinkEngine::serviceBlockLoop(const ServiceReadCodes& codes, const LoaderFrame& onBlock)
{
    progressStep_ = kServiceBlock;
    int address = 0, retries = 0;
    std::uint8_t data[kServiceBlock];
    while (address < kEepromSize) {
        const ServiceDump got = requestServiceDump(address, retries, data);
        if (got == ServiceDump::GaveUp)
            return codes.timeout;
        if (got == ServiceDump::Retry)
            continue;
        if (const std::optional<int> stop =
                onBlock(address, std::span<const std::uint8_t>(data, kServiceBlock)))
            return *stop;
        // The prompt is checked after the callback has had the data, so a read that fails here has
        // already passed this block to its sink. A bad prompt is not retried.
        if (waitForPrompt(1) != result::kPromptOk)
            return codes.badFrame;
        stepProgress();
        checkCancel();
        address += kServiceBlock;
    }
    return codes.done;
}

int LinkEngine::readWithServiceMenu(const BlockSink& sink)
{
    const ServiceReadCodes codes{result::kReadTimeout, result::kReadBadFrame, result::kReadOk};
    return serviceBlockLoop(codes, [&](int, std::span<const std::uint8_t> data) -> std::optional<int> {
        if (!sink(data))
            throw LinkPortError("Cannot write the file.");
        return std::nullopt;
    });
}

int LinkEngine::verifyWithServiceMenu(std::span<const std::uint8_t> image)
{
    const ServiceReadCodes codes{result::kVerifyTimeout, result::kVerifyBadFrame, result::kVerifyEqual};
    return serviceBlockLoop(
        codes, [&](int address, std::span<const std::uint8_t> data) -> std::optional<int> {
            for (std::size_t k = 0; k < data.size(); ++k)
                if (data[k] != image[static_cast<std::size_t>(address) + k])
                    return address + static_cast<int>(k); // the next command purges the rest of the answer
            return std::nullopt;
        });
}

// Sends 512 frames, each repeated until the loader answers "0" or the retries run out. `image`
// must hold all 32768 bytes.
int LinkEngine::writeWithLoader(std::span<const std::uint8_t> image)
{
    progressStep_ = kLoaderWriteBlock;
    purgeBoth();
    send("W");
    int address = 0, retries = 0;
    std::uint8_t frame[kLoaderWriteBlock + 3];
    while (address < kEepromSize) {
        frame[0] = static_cast<std::uint8_t>(address >> 8);
        frame[1] = static_cast<std::uint8_t>(address & 0xFF);
        // The XOR starts with the address bytes, so it covers them too. Address 0x1240 gives 0x12
        // and 0x40, and a start value of 0x52.
        std::uint8_t x = frame[0] ^ frame[1];
        for (int i = 0; i < kLoaderWriteBlock; ++i) {
            frame[2 + i] = image[static_cast<std::size_t>(address + i)];
            x ^= frame[2 + i];
        }
        frame[kLoaderWriteBlock + 2] = x;
        sendBytes(frame);
        // Arming the time-out only after the output has drained keeps the sending time out of the
        // wait for the answer.
        waitOutputEmpty();
        armTimeout(2000);
        const int answer = readByte();
        if (answer < 0) {
            if (retries >= 3)
                return result::kWriteAborted;
            ++retries;
            pause(50);
            log(messages_.format(kWrErr1, {address}));
        } else if (answer == '0') {
            // Only an accepted frame moves the address, so after a failure the loop builds and
            // sends the same frame again.
            address += kLoaderWriteBlock;
            if (address >= kEepromSize)
                sendByte(0xED);
            stepProgress();
            retries = 0;
        } else {
            if (retries > 2)
                return result::kWriteAborted;
            log(messages_.format(kWrErr1, {address}) + " =");
            ++retries;
        }
        checkCancel();
    }
    return result::kWriteOk;
}

int LinkEngine::writeWithServiceMenu(std::span<const std::uint8_t> image)
{
    progressStep_ = kServiceBlock;
    const int d = settings_.delayMs;
    int address = 0, retries = 0;
    // The test for inequality works because 32768 is a multiple of 128 and the address grows only
    // by whole blocks.
    while (address != kEepromSize) {
        port_.purgeInput();
        send("2402\n");
        pause(d);
        char line[32];
        // The address gets one leading zero and no fixed width: 0 becomes "00" and 0x80 becomes
        // "080".
        std::snprintf(line, sizeof line, "0%X\n", static_cast<unsigned>(address));
        send(line);
        pause(d);
        send("80\n");
        pause(2 * d);
        // Each byte as a signed value in upper-case hexadecimal without
        // leading zeros: 0x7F -> "7F", 0x80 -> "FFFFFF80".
        std::string values;
        // A line takes at most 8 digits and a line end, hence 9 characters per value.
        values.reserve(kServiceBlock * 9);
        for (int i = 0; i < kServiceBlock; ++i) {
            const auto b = static_cast<signed char>(image[static_cast<std::size_t>(address + i)]);
            std::snprintf(line, sizeof line, "%X\n", static_cast<unsigned>(static_cast<int>(b)));
            values += line;
        }
        send(values);
        waitOutputEmpty();
        const int r = waitForPrompt(1);
        if (r == result::kPromptOk) {
            address += kServiceBlock;
            stepProgress();
            retries = 0;
        } else {
            // Only a time-out sends these line ends; any other bad result goes straight to the
            // retry, which repeats the whole command for the same address.
            if (r == result::kPromptTimeout)
                send("\n\r\n\r");
            if (retries >= 3)
                return result::kWriteAborted;
            ++retries;
            log(messages_.format(kWrErr1, {address}));
            pause(50);
        }
        checkCancel();
    }
    return result::kWriteOk;
}

bool LinkEngine::clearWithLoader()
{
    progressStep_ = kLoaderWriteBlock;
    purgeBoth();
    send("C");
    // 512 answers of 64 bytes each cover the 32768 bytes. The value of an answer is ignored, and
    // the first one that fails to come ends the clear without a retry.
    for (int i = 0; i < 512; ++i) {
        armTimeout(500);
        if (readByte() < 0)
            return false;
        stepProgress();
        checkCancel();
    }
    return true;
}

} // namespace trq::link
