/*
 * Checks the event bus, which runs the callbacks registered under a name when that name is raised.
 * Handlers append to one shared list of strings, so a single comparison shows both what ran and in
 * which order. Adding, removing and clearing are tried between raises and, in part, from inside
 * one; other cases cover payload kinds, destroyed receivers and the trace. The bus is reached
 * through Instance, which makes it when needed in the current runtime, so a runtime must exist
 * before Bus is called.
 */
#include "framework/EventManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/DialogueData.h"
#include "framework/EventInfo.h"
#include "tests/framework/GameTest.h"

namespace {

using GameClient::Callback;
using GameClient::EventManager;

// Records every call it receives, by the name of the handler.
class Recorder : public engine::Object {
 public:
  explicit Recorder(std::vector<std::string>& calls, std::string name = "")
      : _calls(calls), _name(std::move(name)) {}
  void First() { _calls.push_back(_name + "First"); }
  void Second() { _calls.push_back(_name + "Second"); }
  void Number(int value) { _calls.push_back(_name + "Number" + std::to_string(value)); }
  // Takes its payload by reference where Number takes it by value; a callback can be made from
  // either form.
  void Fraction(const float& value) {
    _calls.push_back(_name + "Fraction" + std::to_string(value));
  }

 private:
  // Not owned: the list must outlive the recorder that writes to it.
  std::vector<std::string>& _calls;
  std::string _name;
};

class EventManagerTest : public ::testing::Test {
 public:
  EventManager& Bus() { return EventManager::Instance(); }
  // Builds a new callback on each call, so adding one and later removing it relies on callbacks
  // comparing equal by object and method.
  Callback<> First() { return Callback<>::Of(*_recorder, &Recorder::First); }
  Callback<> Second() { return Callback<>::Of(*_recorder, &Recorder::Second); }
  Callback<int> Number() { return Callback<int>::Of(*_recorder, &Recorder::Number); }

  VoidriftTest::TestRuntime _test{VoidriftTest::GameSetup(1, VOIDRIFT_DATA_DIR)};
  // Must stay declared before _recorder, whose initialiser takes a reference to it.
  std::vector<std::string> _calls;
  std::shared_ptr<Recorder> _recorder = std::make_shared<Recorder>(_calls);
};

// Method callbacks are equal when object and method both match, so the same method on another
// recorder is kept. Named ones are equal by id alone: the second "id" is dropped although its body
// differs, and the first stays.
TEST_F(EventManagerTest, EqualCallbacksAreRegisteredOnce) {
  auto other = std::make_shared<Recorder>(_calls, "other.");
  Bus().AddEvent("e", First());
  Bus().AddEvent("e", First());
  Bus().AddEvent("e", Callback<>::Of(*other, &Recorder::First));
  Bus().AddEvent("e", Callback<>::Named("id", [this] { _calls.push_back("named"); }));
  Bus().AddEvent("e", Callback<>::Named("id", [this] { _calls.push_back("named again"); }));
  Bus().InvokeEvent("e");
  EXPECT_EQ(_calls, (std::vector<std::string>{"First", "other.First", "named"}));
}

TEST_F(EventManagerTest, CallbacksRunInRegistrationOrderAndARemovedOneComesBackAtTheEnd) {
  Bus().AddEvent("e", First());
  Bus().AddEvent("e", Second());
  Bus().RemoveEvent("e", First());
  Bus().AddEvent("e", First());
  Bus().InvokeEvent("e");
  EXPECT_EQ(_calls, (std::vector<std::string>{"Second", "First"}));
}

// Both callbacks belong to the same recorder, but the payload kind is part of what identifies
// them. The removal finds no match and passes quietly.
TEST_F(EventManagerTest, RemoveTakesOnlyTheCallbackOfItsKind) {
  Bus().AddEvent("e", Number());
  Bus().RemoveEvent("e", First());
  Bus().InvokeEvent("e", 4);
  EXPECT_EQ(_calls, (std::vector<std::string>{"Number4"}));
}

TEST_F(EventManagerTest, ClearedNameCallsNothingAndTakesNewCallbacksLikeAFreshName) {
  Bus().AddEvent("e", First());
  Bus().ClearEvent("e");
  Bus().InvokeEvent("e");
  EXPECT_TRUE(_calls.empty());
  // Clearing empties the name without forgetting it, so Find still returns an entry, unlike for a
  // name that was never registered.
  ASSERT_NE(Bus().Find("e"), nullptr);
  EXPECT_EQ(Bus().Find("e")->Count(), 0u);
  Bus().AddEvent("e", Second());
  Bus().InvokeEvent("e");
  EXPECT_EQ(_calls, (std::vector<std::string>{"Second"}));
}

TEST_F(EventManagerTest, NamesNeverRegisteredAreIgnored) {
  Bus().InvokeEvent(GameClient::EventInfo::DISPLAY_DONE);
  Bus().InvokeEvent("nobody", 3);
  Bus().RemoveEvent("nobody", First());
  Bus().ClearEvent("nobody");
  // Raising, removing and clearing must not create an entry as a side effect.
  EXPECT_EQ(Bus().Find("nobody"), nullptr);
  EXPECT_TRUE(_calls.empty());
}

TEST_F(EventManagerTest, NamesAreCaseSensitive) {
  Bus().AddEvent("indicatorEvent", First());
  Bus().InvokeEvent("indicatorevent");
  EXPECT_TRUE(_calls.empty());
}

// The raise works on the list as it stands at each step, not on a copy taken at the start.
TEST_F(EventManagerTest, CallbackRegisteredDuringTheRaiseIsCalledInTheSameRaise) {
  Bus().AddEvent("e", Callback<>::Named("adder", [this] {
                   _calls.push_back("adder");
                   Bus().AddEvent("e", Second());
                 }));
  Bus().InvokeEvent("e");
  EXPECT_EQ(_calls, (std::vector<std::string>{"adder", "Second"}));
}

TEST_F(EventManagerTest, ClearingDuringTheRaiseEndsItAfterTheRunningCallback) {
  Bus().AddEvent("e", First());
  Bus().AddEvent("e", Callback<>::Named("clearer", [this] {
                   Bus().ClearEvent("e");
                   // The callback's own entry is already gone here, yet its body must be able to
                   // finish and use what it captured.
                   _calls.push_back("after clearing");
                 }));
  Bus().AddEvent("e", Second());
  Bus().InvokeEvent("e");
  EXPECT_EQ(_calls, (std::vector<std::string>{"First", "after clearing"}));
}

// The raise fails at the first callback of another kind: those before it ran, those after not.
TEST_F(EventManagerTest, PayloadKindMismatchIsAnInvalidCastAtThatCallback) {
  struct Case {
    const char* name;
    bool raiseWithInt;
    // A plain function pointer, so the lambdas below capture nothing and receive the fixture as an
    // argument.
    void (*addMismatch)(EventManagerTest&);
    const char* says;
  };
  const Case cases[] = {
      {"no-argument callback under an int raise", true,
       [](EventManagerTest& t) { t.Bus().AddEvent("e", t.First()); },
       "a callback taking no payload cannot be raised with int"},
      {"int callback under a raise without payload", false,
       [](EventManagerTest& t) { t.Bus().AddEvent("e", t.Number()); },
       "a callback taking int cannot be raised with no payload"},
      {"float callback under an int raise", true,
       [](EventManagerTest& t) {
         // No number conversion takes place: an int payload does not reach a handler for float.
         t.Bus().AddEvent("e", Callback<float>::Of(*t._recorder, &Recorder::Fraction));
       },
       "a callback taking float cannot be raised with int"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one bus and one list, so both are emptied to keep a case from seeing the
    // callbacks or calls of the last.
    _calls.clear();
    Bus().ClearEvent("e");
    // Registers a callback of the kind being raised, so the one added between "before" and "after"
    // is the only mismatch.
    const auto addMatching = [&](const std::string& id) {
      if (c.raiseWithInt)
        Bus().AddEvent("e", Callback<int>::Named(id, [this, id](int) { _calls.push_back(id); }));
      else
        Bus().AddEvent("e", Callback<>::Named(id, [this, id] { _calls.push_back(id); }));
    };
    addMatching("before");
    c.addMismatch(*this);
    addMatching("after");
    try {
      if (c.raiseWithInt)
        Bus().InvokeEvent("e", 5);
      else
        Bus().InvokeEvent("e");
      ADD_FAILURE() << "no error";
    } catch (const GameClient::InvalidCastError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("event \"e\": ") + c.says);
    }
    EXPECT_EQ(_calls, (std::vector<std::string>{"before"}));
  }
}

TEST_F(EventManagerTest, CallbackOfADestroyedObjectIsPassedOver) {
  auto gone = std::make_shared<Recorder>(_calls, "gone.");
  Bus().AddEvent("e", Callback<>::Of(*gone, &Recorder::First));
  Bus().AddEvent("e", Second());
  // This was the only owner, so the recorder is destroyed here; the registered callback does not
  // keep it alive.
  gone.reset();
  Bus().InvokeEvent("e");
  EXPECT_EQ(_calls, (std::vector<std::string>{"Second"}));
}

TEST_F(EventManagerTest, InstanceIsOneBusOnAnObjectOfItsOwnThatSurvivesASceneLoad) {
  EventManager& bus = Bus();
  EXPECT_EQ(&Bus(), &bus);
  std::size_t named = 0;
  // Counts the roots with the bus's name by adding each comparison as 0 or 1, so a second bus
  // object would show up as 2.
  for (const auto& root : _test.Rt.GetScene().Roots()) named += root->Name() == "_EventManager";
  EXPECT_EQ(named, 1u);
  _test.Rt.GetScene().UnloadObjects();
  EXPECT_EQ(&Bus(), &bus);
  EXPECT_TRUE(bus.IsAlive());
}

TEST_F(EventManagerTest, EachRuntimeHasABusOfItsOwn) {
  Bus().AddEvent("e", First());
  EventManager* outer = &Bus();
  {
    // While it lives, the inner runtime is the current one and Instance answers with its bus; when
    // the block ends, the outer bus is back with its callbacks intact.
    VoidriftTest::TestRuntime inner(VoidriftTest::GameSetup(1, VOIDRIFT_DATA_DIR));
    EventManager& innerBus = Bus();
    EXPECT_NE(&innerBus, outer);
    EXPECT_EQ(&innerBus.GetRuntime(), &inner.Rt);
    EXPECT_EQ(innerBus.Find("e"), nullptr);
  }
  EXPECT_EQ(&Bus(), outer);
  Bus().InvokeEvent("e");
  EXPECT_EQ(_calls, (std::vector<std::string>{"First"}));
}

TEST_F(EventManagerTest, DestroyedBusIsMadeAgainOnNextUse) {
  EventManager& old = Bus();
  // Keeps the old bus in memory so that the new one must have a different address.
  const std::shared_ptr<engine::Object> keep = old.shared_from_this();
  _test.Rt.GetScene().DestroyNow(old.GetGameObject());
  EventManager& fresh = Bus();
  EXPECT_NE(&fresh, &old);
  EXPECT_TRUE(fresh.IsAlive());
  EXPECT_EQ(fresh.GetGameObject().Name(), "_EventManager");
}

// Nothing is registered under these names, and the raises are traced all the same. Enums are
// written as their numbers, a list of lines becomes an array of objects, and a raise without
// payload has no payload key at all.
TEST_F(EventManagerTest, EveryRaiseIsTracedWithItsPayload) {
  GameClient::DialogueData line{4,
                                GameClient::EUnitType::Ann,
                                GameClient::DialogueEventType::Return,
                                GameClient::EFaceType::Player,
                                "돌아가자",
                                60,
                                ""};
  Bus().InvokeEvent(GameClient::EventInfo::AIRVALUE_CHANGE, 89);
  Bus().InvokeEvent(GameClient::EventInfo::INDICATOR_EVENT, GameClient::EUnitType::Alex);
  Bus().InvokeEvent(GameClient::EventInfo::DIALOGUE_PLAY, std::vector{line});
  Bus().InvokeEvent(GameClient::EventInfo::DISPLAY_DONE);
  const std::vector<nlohmann::json> expected = {
      {{"type", "event"}, {"name", "airvalue_change"}, {"payload", 89}},
      {{"type", "event"}, {"name", "indicatorEvent"}, {"payload", 3}},
      {{"type", "event"},
       {"name", "dialogue_play"},
       {"payload",
        {{{"Index", 4},
          {"EUnitType", 2},
          {"EventType", 2},
          {"Face", 1},
          {"Text", "돌아가자"},
          {"Distance", 60}}}}},
      {{"type", "event"}, {"name", "display_done"}},
  };
  EXPECT_EQ(_test.Records("event", false), expected);
}

}  // namespace
