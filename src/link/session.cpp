// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/session.h"

#include "config/language.h"
#include "config/messages.h"
#include "config/paths.h"
#include "link/image_file.h"

namespace trq::link {

std::optional<LinkSettings> settingsFromOptions(const config::OptionSet& options, std::string* error)
{
    const auto ls = config::linkSettings(options, error);
    if (!ls)
        return std::nullopt;
    LinkSettings s;
    s.tuner = ls->tuner == config::kTunerTrb2100 ? Tuner::TRB2100 : Tuner::TRQ4200;
    s.method = ls->method == config::kMethodServiceMenu ? Method::ServiceMenu : Method::Loader;
    s.baudIndex = ls->baudIndex;
    s.delayMs = ls->delayMs;
    s.portText = ls->portName;
    if (const auto loader = config::loaderFilePath(ls->tuner))
        s.loaderDir = loader->parent_path();
    else
        s.loaderDir = config::programFolder();
    return s;
}

LinkMessages languageLinkMessages(const std::string& language)
{
    const config::LanguageTexts texts = config::loadLanguage(language);
    const auto table = config::filledLinkMessageTable(&texts);
    LinkMessages messages;
    for (int n = 0; n < kLinkMessageCount; ++n)
        messages.setText(n, table[static_cast<std::size_t>(n)]);
    messages.setNotes(config::filledLinkNotes(&texts));
    return messages;
}

std::optional<SessionSetup> sessionSetup(const config::OptionSet& options, std::string* error)
{
    auto settings = settingsFromOptions(options, error);
    if (!settings)
        return std::nullopt;
    SessionSetup setup;
    setup.settings = std::move(*settings);
    const config::LanguageTexts language = config::loadLanguage(options.languageName);
    const auto table = config::filledLinkMessageTable(&language);
    for (int n = 0; n < kLinkMessageCount; ++n)
        setup.messages.setText(n, table[static_cast<std::size_t>(n)]);
    setup.messages.setNotes(config::filledLinkNotes(&language));
    setup.wrongFileText = config::filledMessageTable(&language)[config::kMsgWrongFile];
    setup.imageCheck = imageCheckTexts(&language);
    return setup;
}

LinkSession::LinkSession(Port& port, SessionSetup setup, LinkCallbacks callbacks)
    : callbacks_(callbacks),
      engine_(port, std::move(setup.settings), std::move(callbacks), std::move(setup.messages)),
      wrongFileText_(std::move(setup.wrongFileText)), imageCheckTexts_(std::move(setup.imageCheck))
{
    engine_.setWrongFileText(wrongFileText_);
}

LinkSession::~LinkSession() = default;

void LinkSession::report(const MessageBox& box)
{
    if (callbacks_.messageBox)
        callbacks_.messageBox(box);
}

bool LinkSession::checkFile(Operation op, const std::filesystem::path& file)
{
    if (op != Operation::Write && !(op == Operation::Verify && !file.empty()))
        return true;
    const ImageFile source = readImageFile(file);
    if (source.ok())
        return true;
    if (callbacks_.log)
        callbacks_.log(imageFileReason(file, source, engine_.messages()));
    if (op == Operation::Verify && source.status != ImageFileStatus::WrongSize)
        report(MessageBox{"Can't verify!!!\nNo file to compare.", {}, false});
    else
        report(MessageBox{wrongFileText_, "TRQEdit", true});
    return false;
}

bool LinkSession::checkLoader()
{
    const auto missing = missingLoaderFile(engine_.settings());
    if (!missing)
        return true;
    const std::string text = missingLoaderText(*missing, engine_.messages());
    if (callbacks_.log)
        callbacks_.log(text);
    report(MessageBox{text, "Error", true});
    return false;
}

std::optional<std::string> LinkSession::imageWarning(const std::filesystem::path& file) const
{
    const ImageFile source = readImageFile(file);
    if (!source.ok())
        return std::nullopt;
    const std::vector<std::string> problems = imageProblems(source.data, imageCheckTexts_);
    if (problems.empty())
        return std::nullopt;
    return invalidImageWarning(file.string(), problems, imageCheckTexts_);
}

Outcome LinkSession::connect()
{
    return engine_.connect();
}

CommandResult LinkSession::run(Operation op, const std::filesystem::path& file)
{
    switch (op) {
    case Operation::Read:
        return engine_.readCommand(file);
    case Operation::Write:
        return engine_.writeCommand(file);
    case Operation::Verify:
        if (!file.empty())
            engine_.setLinkFileName(file);
        return engine_.verifyCommand();
    case Operation::Clear:
        return engine_.clearCommand();
    }
    return {};
}

void LinkSession::close()
{
    engine_.close();
}

CommandResult LinkSession::runOnce(Operation op, const std::filesystem::path& file)
{
    if (!checkFile(op, file))
        return {Outcome::Refused, 0};
    if (!checkLoader())
        return {Outcome::Refused, 0};
    const Outcome connected = connect();
    CommandResult result{connected == Outcome::Refused ? Outcome::Failed : connected, 0};
    if (connected == Outcome::Ok)
        result = run(op, file);
    close();
    return result;
}

} // namespace trq::link
