// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of a Read/Write session state by state: which commands can be
// used, what the right-hand button means, what closing does and what follows
// each result.

#include "link/read_write_session_state.h"

#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace trq::link {
namespace {

using State = ReadWriteSessionState;
using Command = State::Command;
using Phase = State::Phase;
using RightButton = State::RightButton;
using CloseStep = State::CloseStep;

// The order here is the order of the names in every expected string below, so moving an entry
// breaks the tables. A command left out of this list would not be noticed by enabledCommands or
// shownCommands.
const std::pair<Command, const char*> kCommands[] = {
    {Command::Connect, "Connect"}, {Command::Read, "Read"},     {Command::Write, "Write"},
    {Command::Clear, "Clear"},     {Command::Verify, "Verify"}, {Command::Configure, "Configure"},
    {Command::Close, "Close"},
};

// An empty result means that not even Close can be used, as the states of a write being stopped
// expect.
std::string enabledCommands(const State& s)
{
    std::string names;
    for (const auto& [command, name] : kCommands)
        if (s.enabled(command))
            names += names.empty() ? name : std::string(" ") + name;
    return names;
}

// The buttons that change places: Connect or Verify, and Configure.
std::string shownCommands(const State& s)
{
    std::string names;
    for (const auto& [command, name] : kCommands)
        if ((command == Command::Connect || command == Command::Verify || command == Command::Configure) &&
            s.shown(command))
            names += names.empty() ? name : std::string(" ") + name;
    return names;
}

// The link state passed here decides what the session offers: with the loader running Clear is
// usable, from the service menu only Read, Write and Close are.
void connectTo(State& s, LinkState state)
{
    s.sessionStarted();
    s.connected(Outcome::Ok, state);
}

void connectLoader(State& s)
{
    connectTo(s, LinkState::LoaderRunning);
}

// Drops what operationFinished returns. The state is back in Ready afterwards, so several runs can
// follow one another on one connection.
void run(State& s, Operation op, Outcome outcome)
{
    s.operationStarted(op);
    s.operationFinished(op, outcome);
}

// Leaves the write unfinished: the caller still owes operationFinished and then sessionEnded. A
// failed ASSERT returns from this helper only; the test that called it goes on with the state as
// it is, marked as failed.
void stopWrite(State& s)
{
    connectLoader(s);
    s.operationStarted(Operation::Write);
    ASSERT_EQ(s.closeRequested(), CloseStep::AskToStop);
    ASSERT_TRUE(s.stopConfirmed());
}

// `reach` drives a new state to the point under test, and the other fields say what it must then
// report. `close` is the answer to one further close request, not to one already made in `reach`.
struct StateCase {
    const char* name;
    std::function<void(State&)> reach;
    Phase phase;
    std::string enabled;
    std::string shown;
    RightButton right;
    CloseStep close;
    // True while connecting, running, stopping or closing; false when idle, ready or unusable.
    bool working;
};

// Rows that differ in one step belong together and show what that step changes. Verify, for
// example, is shown from the start of a connection but becomes usable only after a read or write
// that succeeded.
const StateCase kStates[] = {
    {"opened", [](State&) {}, Phase::Idle, "Connect Configure Close", "Connect Configure",
     RightButton::Cancel, CloseStep::Close, false},
    {"transfers unlocked by E", [](State& s) { s.unlockTransfers(); }, Phase::Idle,
     "Connect Read Write Clear Configure Close", "Connect Configure", RightButton::Cancel, CloseStep::Close,
     false},
    {"connecting", [](State& s) { s.sessionStarted(); }, Phase::Connecting, "Close", "Connect",
     RightButton::Cancel, CloseStep::EndSessionFirst, true},
    {"connected, loader running", connectLoader, Phase::Ready, "Read Write Clear Close", "Verify",
     RightButton::Cancel, CloseStep::EndSessionFirst, false},
    {"connected, service menu", [](State& s) { connectTo(s, LinkState::ServiceMenu); }, Phase::Ready,
     "Read Write Close", "Verify", RightButton::Cancel, CloseStep::EndSessionFirst, false},
    {"E after connecting changes nothing",
     [](State& s) {
         // The unlock counts only before a session. Here it must not add Clear, which the service
         // menu does not offer.
         connectTo(s, LinkState::ServiceMenu);
         s.unlockTransfers();
     },
     Phase::Ready, "Read Write Close", "Verify", RightButton::Cancel, CloseStep::EndSessionFirst, false},
    {"connection failed",
     [](State& s) {
         // A failed connection still leaves a session to end, so closing answers EndSessionFirst
         // and Connect stays disabled although it is shown.
         s.sessionStarted();
         s.connected(Outcome::Failed, LinkState::Stopped);
     },
     Phase::Unusable, "Close", "Connect", RightButton::Cancel, CloseStep::EndSessionFirst, false},
    {"connection failed after E",
     [](State& s) {
         // The earlier unlock does not survive the start of a session: Read, Write and Clear are
         // gone again after the failure.
         s.unlockTransfers();
         s.sessionStarted();
         s.connected(Outcome::Failed, LinkState::Closed);
     },
     Phase::Unusable, "Close", "Connect", RightButton::Cancel, CloseStep::EndSessionFirst, false},
    {"reading",
     [](State& s) {
         // A read changes nothing in the receiver, so closing ends the session without a question.
         // The write and clear rows get AskToStop instead, because an interrupted one leaves the
         // settings incomplete.
         connectLoader(s);
         s.operationStarted(Operation::Read);
     },
     Phase::Running, "Close", "Verify", RightButton::Cancel, CloseStep::EndSessionFirst, true},
    {"writing",
     [](State& s) {
         connectLoader(s);
         s.operationStarted(Operation::Write);
     },
     Phase::Running, "Close", "Verify", RightButton::Cancel, CloseStep::AskToStop, true},
    {"clearing",
     [](State& s) {
         connectLoader(s);
         s.operationStarted(Operation::Clear);
     },
     Phase::Running, "Close", "Verify", RightButton::Cancel, CloseStep::AskToStop, true},
    {"read done",
     [](State& s) {
         connectLoader(s);
         run(s, Operation::Read, Outcome::Ok);
     },
     Phase::Ready, "Read Write Clear Verify Close", "Verify", RightButton::Ok, CloseStep::EndSessionFirst,
     false},
    {"verifying after a read",
     [](State& s) {
         // The right button goes back to Cancel while any operation runs, even though the read
         // before it had earned Ok.
         connectLoader(s);
         run(s, Operation::Read, Outcome::Ok);
         s.operationStarted(Operation::Verify);
     },
     Phase::Running, "Close", "Verify", RightButton::Cancel, CloseStep::EndSessionFirst, true},
    {"verify failed after a read",
     [](State& s) {
         // A verify neither grants nor takes back anything: the Ok and the usable Verify both come
         // from the read and are there again once the verify has failed.
         connectLoader(s);
         run(s, Operation::Read, Outcome::Ok);
         run(s, Operation::Verify, Outcome::Failed);
     },
     Phase::Ready, "Read Write Clear Verify Close", "Verify", RightButton::Ok, CloseStep::EndSessionFirst,
     false},
    {"read failed",
     [](State& s) {
         connectLoader(s);
         run(s, Operation::Read, Outcome::Failed);
     },
     Phase::Ready, "Read Write Clear Close", "Verify", RightButton::Cancel, CloseStep::EndSessionFirst,
     false},
    {"cleared after a write",
     [](State& s) {
         // A clear that succeeds removes Verify but keeps the Ok of the write. On a fresh
         // connection the same clear leaves Cancel, so the Ok here can only come from the write.
         connectLoader(s);
         run(s, Operation::Write, Outcome::Ok);
         run(s, Operation::Clear, Outcome::Ok);
     },
     Phase::Ready, "Read Write Clear Close", "Verify", RightButton::Ok, CloseStep::EndSessionFirst, false},
    {"write failed after a read",
     [](State& s) {
         // The reverse of the clear: a failed write loses the Ok but keeps Verify, since the file
         // from the read is still there to compare with.
         connectLoader(s);
         run(s, Operation::Read, Outcome::Ok);
         run(s, Operation::Write, Outcome::Failed);
     },
     Phase::Ready, "Read Write Clear Verify Close", "Verify", RightButton::Cancel, CloseStep::EndSessionFirst,
     false},
    {"write being stopped", stopWrite, Phase::Stopping, "", "Verify", RightButton::Cancel, CloseStep::Wait,
     true},
    {"stopped write finished",
     [](State& s) {
         // The end of the write is not the end of the stop. No command, not even Close, may come
         // back until sessionEnded, or a new one could start on a session that is being shut down.
         stopWrite(s);
         s.operationFinished(Operation::Write, Outcome::Cancelled);
     },
     Phase::Stopping, "", "Verify", RightButton::Cancel, CloseStep::Wait, true},
    {"stopped write ended",
     [](State& s) {
         stopWrite(s);
         s.operationFinished(Operation::Write, Outcome::Cancelled);
         s.sessionEnded();
     },
     Phase::Idle, "Connect Configure Close", "Connect Configure", RightButton::Cancel, CloseStep::Close,
     false},
    {"closing while reading",
     [](State& s) {
         // Unlike a stopped write, a closing session keeps Close enabled; pressing it again is
         // answered with Wait.
         connectLoader(s);
         s.operationStarted(Operation::Read);
         s.closeRequested();
     },
     Phase::Closing, "Close", "Verify", RightButton::Cancel, CloseStep::Wait, true},
    {"closing after a read",
     [](State& s) {
         // Nothing runs while this session closes, so the Ok of the read stays on the button until
         // the session has ended.
         connectLoader(s);
         run(s, Operation::Read, Outcome::Ok);
         s.closeRequested();
     },
     Phase::Closing, "Close", "Verify", RightButton::Ok, CloseStep::Wait, true},
    {"opened again after a read",
     [](State& s) {
         // The end of the session resets the state: the Ok and the usable Verify of the read do
         // not reach the next connection.
         connectLoader(s);
         run(s, Operation::Read, Outcome::Ok);
         s.closeRequested();
         s.sessionEnded();
     },
     Phase::Idle, "Connect Configure Close", "Connect Configure", RightButton::Cancel, CloseStep::Close,
     false},
};

class SessionStates : public ::testing::TestWithParam<StateCase> {};

TEST_P(SessionStates, CommandsButtonsAndClosing)
{
    const StateCase& c = GetParam();
    State s;
    c.reach(s);
    EXPECT_EQ(s.phase(), c.phase);
    EXPECT_EQ(enabledCommands(s), c.enabled);
    EXPECT_EQ(shownCommands(s), c.shown);
    // Connect and Verify take turns in one place, and the default command has to be whichever of
    // them is shown.
    EXPECT_EQ(s.defaultCommand(), s.shown(Command::Verify) ? Command::Verify : Command::Connect);
    EXPECT_EQ(s.rightButton(), c.right);
    EXPECT_EQ(s.working(), c.working);
    // closeRequested can move the state on, so it is asked last and on a copy.
    State asked = s;
    EXPECT_EQ(asked.closeRequested(), c.close);
}

INSTANTIATE_TEST_SUITE_P(ReadWriteSessionState, SessionStates, ::testing::ValuesIn(kStates),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names and needs each to be unique. "connected, service menu"
                             // becomes "connectedservicemenu", so two rows must differ in more
                             // than spaces and punctuation.
                             std::string name;
                             // The cast in the loop matters because isalnum is undefined for a
                             // negative char.
                             for (const char ch : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(ch)))
                                     name += ch;
                             return name;
                         });

struct ResultCase {
    Operation op;
    Outcome outcome;
    // Expected for a write or clear that failed or was cancelled partway. A refused one is not
    // counted, as the receiver's settings are taken to be untouched.
    bool settingsIncomplete;
    bool offerToOpen;
    // True only for a successful read or write, the two results that leave a file to compare the
    // receiver with.
    bool verifyUsable;
    RightButton right;
};

class OperationResults : public ::testing::TestWithParam<ResultCase> {};

// What follows each result on a fresh connection.
TEST_P(OperationResults, WhatFollows)
{
    const ResultCase& c = GetParam();
    State s;
    connectLoader(s);
    s.operationStarted(c.op);
    // operationStarted was called without its second argument, so no row may report that the
    // document's changes are void.
    const auto next = s.operationFinished(c.op, c.outcome);
    EXPECT_EQ(next.settingsIncomplete, c.settingsIncomplete);
    EXPECT_EQ(next.offerToOpen, c.offerToOpen);
    EXPECT_FALSE(next.forgetDocumentChanges);
    EXPECT_EQ(s.enabled(Command::Verify), c.verifyUsable);
    EXPECT_EQ(s.rightButton(), c.right);
    EXPECT_EQ(s.phase(), Phase::Ready);
    // Position 0 means the list starts with these three, so Verify may follow them. Whatever the
    // result, the connection stays usable for another transfer.
    EXPECT_EQ(enabledCommands(s).find("Read Write Clear"), 0U);
}

INSTANTIATE_TEST_SUITE_P(
    ReadWriteSessionState, OperationResults,
    ::testing::Values(
        ResultCase{Operation::Read, Outcome::Ok, false, true, true, RightButton::Ok},
        ResultCase{Operation::Read, Outcome::Failed, false, false, false, RightButton::Cancel},
        ResultCase{Operation::Read, Outcome::Cancelled, false, false, false, RightButton::Cancel},
        ResultCase{Operation::Write, Outcome::Ok, false, false, true, RightButton::Ok},
        ResultCase{Operation::Write, Outcome::Failed, true, false, false, RightButton::Cancel},
        ResultCase{Operation::Write, Outcome::Cancelled, true, false, false, RightButton::Cancel},
        ResultCase{Operation::Write, Outcome::Refused, false, false, false, RightButton::Cancel},
        ResultCase{Operation::Clear, Outcome::Ok, false, false, false, RightButton::Cancel},
        ResultCase{Operation::Clear, Outcome::Failed, true, false, false, RightButton::Cancel},
        ResultCase{Operation::Clear, Outcome::Cancelled, true, false, false, RightButton::Cancel},
        ResultCase{Operation::Clear, Outcome::Refused, false, false, false, RightButton::Cancel},
        ResultCase{Operation::Verify, Outcome::Ok, false, false, false, RightButton::Cancel},
        ResultCase{Operation::Verify, Outcome::Failed, false, false, false, RightButton::Cancel}));

// A failed write takes back the "OK" of an earlier read; a clear forgets
// the file Verify would compare with.
TEST(ReadWriteSessionState, LaterResultsChangeWhatEarlierOnesAllowed)
{
    State s;
    connectLoader(s);
    run(s, Operation::Read, Outcome::Ok);
    ASSERT_EQ(s.rightButton(), RightButton::Ok);
    s.operationStarted(Operation::Write);
    // The Ok is already gone when the write starts, and the failure then keeps it from coming
    // back.
    EXPECT_EQ(s.rightButton(), RightButton::Cancel);
    EXPECT_TRUE(s.operationFinished(Operation::Write, Outcome::Failed).settingsIncomplete);
    EXPECT_EQ(s.rightButton(), RightButton::Cancel);
    EXPECT_TRUE(s.enabled(Command::Verify));

    // Verify is disabled during any operation, so the check after the clear has finished is the
    // one that counts. Even a failed clear forgets the file, whereas the failed write above did
    // not.
    s.operationStarted(Operation::Clear);
    EXPECT_FALSE(s.enabled(Command::Verify));
    s.operationFinished(Operation::Clear, Outcome::Failed);
    EXPECT_FALSE(s.enabled(Command::Verify));
}

// Stopping a write is asked about; when it ends while the question is
// open, nothing is stopped and its result stands.
TEST(ReadWriteSessionState, StoppingAWriteNeedsTheUsersWord)
{
    State s;
    connectLoader(s);
    s.operationStarted(Operation::Write);
    EXPECT_EQ(s.closeRequested(), CloseStep::AskToStop);
    EXPECT_EQ(s.phase(), Phase::Running); // asking changes nothing
    EXPECT_EQ(s.running(), Operation::Write);
    // The write ends between the question and the answer. The late yes must return false, so that
    // the caller does not stop a session that is ready again.
    s.operationFinished(Operation::Write, Outcome::Ok);
    EXPECT_FALSE(s.stopConfirmed());
    EXPECT_EQ(s.phase(), Phase::Ready);
    EXPECT_EQ(s.rightButton(), RightButton::Ok);

    s.operationStarted(Operation::Clear);
    EXPECT_EQ(s.closeRequested(), CloseStep::AskToStop);
    EXPECT_TRUE(s.stopConfirmed());
    // Only the first confirmation returns true, so the caller begins the stop once however often
    // it is confirmed.
    EXPECT_FALSE(s.stopConfirmed()); // once
    // Stopping does not swallow the result: the warning about incomplete settings still has to
    // reach the user.
    EXPECT_TRUE(s.operationFinished(Operation::Clear, Outcome::Cancelled).settingsIncomplete);
    // sessionEnded tells the caller whether to close the window. It is false after a stop and true
    // after a plain close.
    EXPECT_FALSE(s.sessionEnded()); // the window stays to say so
    EXPECT_EQ(s.phase(), Phase::Idle);
    EXPECT_TRUE(s.enabled(Command::Connect));
}

// Closing during a read: the session ends first, the window then closes,
// and the read's result offers nothing more.
TEST(ReadWriteSessionState, ClosingWaitsForTheSessionToEnd)
{
    State s;
    connectLoader(s);
    // The second argument says that the read goes into the document's own file.
    s.operationStarted(Operation::Read, true);
    EXPECT_EQ(s.closeRequested(), CloseStep::EndSessionFirst);
    // The second request gets Wait, so the caller does not end the same session twice.
    EXPECT_EQ(s.closeRequested(), CloseStep::Wait);
    const auto next = s.operationFinished(Operation::Read, Outcome::Ok);
    EXPECT_FALSE(next.offerToOpen);
    EXPECT_TRUE(next.forgetDocumentChanges); // the document's file was replaced all the same
    EXPECT_TRUE(s.sessionEnded());
    EXPECT_EQ(s.phase(), Phase::Idle);

    // A connection that fails while closing is not ended twice.
    s.sessionStarted();
    // Closing is requested before the connection has an answer. endSession must then be false,
    // because EndSessionFirst has already told the caller to end it.
    s.closeRequested();
    EXPECT_FALSE(s.connected(Outcome::Failed, LinkState::Stopped).endSession);
    EXPECT_TRUE(s.sessionEnded());
}

// Only a read into the document's own file, and only a complete one, makes
// the document's changes void.
TEST(ReadWriteSessionState, ReadIntoTheDocumentsFile)
{
    State s;
    connectLoader(s);
    s.operationStarted(Operation::Read, true);
    EXPECT_FALSE(s.operationFinished(Operation::Read, Outcome::Failed).forgetDocumentChanges);
    // The mark belongs to a single operation. It is given anew for this read, and the next one
    // passes false to show that it is not carried over.
    s.operationStarted(Operation::Read, true);
    EXPECT_TRUE(s.operationFinished(Operation::Read, Outcome::Ok).forgetDocumentChanges);
    s.operationStarted(Operation::Read, false);
    EXPECT_FALSE(s.operationFinished(Operation::Read, Outcome::Ok).forgetDocumentChanges);
}

// A transfer chosen after "E" waits for the session started for it: it runs
// once the receiver is taken as ready, and never on a failed or closing
// session or one that could not be started.
TEST(ReadWriteSessionState, TransferAfterConnect)
{
    const State::Transfer write{Operation::Write, "x.bin", false};
    struct Case {
        const char* name;
        // Each entry supplies only the steps after sessionStarted and returns what connected
        // answered, so the queued transfer is the same in all of them.
        std::function<State::AfterConnect(State&)> steps;
        bool runs;
        bool endSession;
    };
    const Case cases[] = {
        {"ready", [](State& s) { return s.connected(Outcome::Ok, LinkState::LoaderRunning); }, true, false},
        {"port not opened", [](State& s) { return s.connected(Outcome::Failed, LinkState::Closed); }, false,
         true},
        {"closed meanwhile",
         [](State& s) {
             s.closeRequested();
             return s.connected(Outcome::Ok, LinkState::LoaderRunning);
         },
         false, false},
    };
    for (const Case& c : cases) {
        State s;
        ASSERT_TRUE(s.unlockTransfers());
        // Queued before sessionStarted, while the state is still idle and unlocked. Starting the
        // session ends the unlock but has to keep the transfer.
        s.transferAfterConnect(write);
        s.sessionStarted();
        const auto next = c.steps(s);
        // `c.runs` is compared first, so a missing transfer is reported here and the block below,
        // which reads the optional, is skipped.
        EXPECT_EQ(next.transfer.has_value(), c.runs) << c.name;
        EXPECT_EQ(next.endSession, c.endSession) << c.name;
        if (next.transfer) {
            EXPECT_EQ(next.transfer->op, Operation::Write);
            EXPECT_EQ(next.transfer->file, std::filesystem::path("x.bin"));
        }
    }

    // A session that could not be started forgets the transfer.
    State s;
    s.unlockTransfers();
    s.transferAfterConnect(write);
    s.sessionNotStarted();
    EXPECT_EQ(s.phase(), Phase::Idle);
    // This session connects just as the "ready" case does, so a transfer appearing now could only
    // be the one left from the session that never started.
    s.sessionStarted();
    EXPECT_FALSE(s.connected(Outcome::Ok, LinkState::LoaderRunning).transfer);
}

} // namespace
} // namespace trq::link
