/*
 * Checks multicast delegates by what their handlers write: each handler appends a line to a vector
 * owned by the test, which is then compared with the expected calls. The cases cover order,
 * duplicates, removal and handlers added in mid-call.
 */
#include "framework/Delegates.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace {

using GameClient::ButtonDelegate;
using GameClient::Callback;

class Handler : public engine::Object {
 public:
  explicit Handler(std::vector<std::string>& seen) : _seen(seen) {}
  void OnClick(const std::string& type) { _seen.push_back("click " + type); }
  // Takes its argument by value where OnClick takes a const reference, so Of has to accept both
  // signatures.
  void OnOther(std::string type) { _seen.push_back("other " + type); }

 private:
  // Owned by the test, which declares it before the handler so that it outlives it.
  std::vector<std::string>& _seen;
};

TEST(MulticastTest, HandlersRunInTheOrderAddedAndTheSameOneTwiceRunsTwice) {
  std::vector<std::string> seen;
  auto handler = std::make_shared<Handler>(seen);
  ButtonDelegate delegate;
  delegate += Callback<std::string>::Of(*handler, &Handler::OnClick);
  delegate += Callback<std::string>::Of(*handler, &Handler::OnOther);
  delegate += Callback<std::string>::Of(*handler, &Handler::OnClick);
  delegate.Invoke("IntroStart");
  EXPECT_EQ(seen,
            (std::vector<std::string>{"click IntroStart", "other IntroStart", "click IntroStart"}));
}

TEST(MulticastTest, RemovingTakesOutTheLastOccurrence) {
  std::vector<std::string> seen;
  auto handler = std::make_shared<Handler>(seen);
  ButtonDelegate delegate;
  delegate += Callback<std::string>::Of(*handler, &Handler::OnClick);
  delegate += Callback<std::string>::Of(*handler, &Handler::OnOther);
  delegate += Callback<std::string>::Of(*handler, &Handler::OnClick);
  // This is a newly built callback, so removal has to match by object and method. Dropping the
  // first click instead of the last would leave "other x", "click x".
  delegate -= Callback<std::string>::Of(*handler, &Handler::OnClick);
  delegate.Invoke("x");
  EXPECT_EQ(seen, (std::vector<std::string>{"click x", "other x"}));
}

// Removing what was never added takes nothing out; removing every handler leaves none to call.
TEST(MulticastTest, RemovingEveryHandlerLeavesNoneToCall) {
  std::vector<std::string> seen;
  auto handler = std::make_shared<Handler>(seen);
  ButtonDelegate delegate;
  delegate += Callback<std::string>::Of(*handler, &Handler::OnClick);
  // Same object but another method: this must not match, and the "kept" call shows that OnClick
  // stayed.
  delegate -= Callback<std::string>::Of(*handler, &Handler::OnOther);
  delegate.Invoke("kept");
  delegate -= Callback<std::string>::Of(*handler, &Handler::OnClick);
  delegate -= Callback<std::string>::Of(*handler, &Handler::OnClick);
  EXPECT_TRUE(delegate.IsEmpty());
  delegate.Invoke("gone");
  EXPECT_EQ(seen, (std::vector<std::string>{"click kept"}));
}

TEST(MulticastTest, HandlerAddedDuringAnInvocationRunsFromTheNextOne) {
  std::vector<std::string> seen;
  GameClient::TouchEvent touches;
  // The lambda adds to the very delegate that is running it. Invoke(1) calls adder alone and
  // leaves one late behind; Invoke(2) calls adder and that late, but not the second late added
  // meanwhile. Hence three lines, not four.
  touches += Callback<int>::Named("adder", [&](int bits) {
    seen.push_back("adder " + std::to_string(bits));
    touches += Callback<int>::Named(
        "late", [&](int late) { seen.push_back("late " + std::to_string(late)); });
  });
  touches.Invoke(1);
  touches.Invoke(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"adder 1", "adder 2", "late 2"}));
}

}  // namespace
