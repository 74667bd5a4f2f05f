/*
 * Checks the order of start-up and of each frame, and the ways a run can end, by comparing
 * recorded calls and log lines with expected lists. The FrameLoop fixture builds and starts an
 * engine of recording doubles, then empties the recorder, so a test sees only what its own frames
 * cause. Tests drive System::Update() and trigger an exit, a user action, a device change or a
 * stopping addon in between. The last part tests the second renderer stage separately, without an
 * engine.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include <memory>
#include <thread>
#include "EngineDoubles.hpp"
#include "engine/core/engine/Addon.hpp"
#include "engine/core/engine/CSystem.hpp"
#include "engine/core/engine/EngineStartup.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/core/UserAction.hpp"
#include "engine/core/Error.hpp"
#include "engine/render/RendererSecondStage.hpp"
#include <stdexcept>

using namespace vlk;
using test::Record;
using ::testing::ElementsAreArray;

namespace
{
	/// An engine of recording doubles, started up, with the start-up calls and lines cleared.
	class FrameLoop : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// The recorder is shared by the whole program, so what an earlier test left has to go
			// before this engine logs anything.
			Record().clear();
			m_engine = std::make_unique<VelkorEngine>(test::RecordingTable());
			detail::InitializeEngine();
			// Drops the start-up calls and lines. Without this, the first take() in a test would
			// begin with the init sequence.
			Record().clear();
		}

		// Ends this engine before the next test builds its own, since there is a single global
		// engine pointer.
		void TearDown() override { m_engine.reset(); }

		std::unique_ptr<VelkorEngine> m_engine;
	};

	class StopAddon : public IAddon
	{
	public:
		bool update() override { return false; }
	};
}

TEST(StartUp, RunsEveryInitInOrder)
{
	Record().clear();
	VelkorEngine engine{ test::RecordingTable() };
	// Start-up is driven by hand in three steps here, so each step's calls can be checked
	// separately. take() empties the list between them.
	static_cast<CSystem*>(VELKOR_ENGINE(System))->init();
	EXPECT_THAT(Record().take(), ElementsAreArray({ "resource.init", "profiler.init" }));

	// The first stage logs the seven information lines before anything is initialised.
	const std::vector<std::string> lines = Record().texts();
	// An ASSERT, because back() on an empty vector would be undefined.
	ASSERT_EQ(lines.size(), 7u);
	EXPECT_EQ(lines.back(), "⌛ Preparing for setup...");

	// Called by the test itself: the first stage recorded only resource and profiler, and the
	// window has to be initialised before the second stage.
	VELKOR_ENGINE(Window)->init();
	EXPECT_THAT(Record().take(), ElementsAreArray({ "window.init" }));

	static_cast<CSystem*>(VELKOR_ENGINE(System))->init2();
	EXPECT_THAT(Record().take(),
		ElementsAreArray({ "imageDecoder.init", "imageEncoder.init", "cursor.init", "keyboard.init", "mouse.init",
			"xinput.init", "gamepad.init", "pentablet.init", "clipboard.init", "dragDrop.init", "toast.init",
			"soundFont.init", "audioCodec.init", "audioDecoder.init", "audioEncoder.init", "fft.init", "audio.init",
			"textToSpeech.init",
			// headless: the renderer initialises right after text to speech, without a task
			"renderer.init", "renderer2D.init", "renderer3D.init", "screenCapture.init", "model.init", "font.init",
			"gui.init", "print.init", "primitiveMesh.init", "effect.init" }));
	// Log lines are not emptied by take(), so the seven earlier ones are still in the list and
	// only the last is compared.
	EXPECT_EQ(Record().texts().back(), "✅ Velkor engine has initialized");
}

TEST_F(FrameLoop, TwoFramesCallEveryStepInOrderAndShowTheWindowOnce)
{
	ASSERT_TRUE(System::Update());
	EXPECT_THAT(Record().take(), ElementsAreArray(test::FrameCalls(true)));
	ASSERT_TRUE(System::Update());
	EXPECT_THAT(Record().take(), ElementsAreArray(test::FrameCalls(false)));
}

TEST_F(FrameLoop, ExitEndsTheNextFrameBeforeAnythingIsDrawn)
{
	// Gets the first frame, with its "window.show", out of the way, so the ending frame can be
	// compared with a single call.
	ASSERT_TRUE(System::Update());
	Record().clear();

	System::Exit();
	EXPECT_FALSE(System::Update());
	EXPECT_THAT(Record().take(), ElementsAreArray({ "userAction.take" }));
	EXPECT_THAT(Record().texts(), ElementsAreArray({ "🚪 System::Update(): System::Exit() has called" }));

	// Once ended, further updates return false without asking for the termination state or logging
	// again, so the exit message appears once.
	Record().clear();
	EXPECT_FALSE(System::Update());
	EXPECT_FALSE(System::Update());
	EXPECT_TRUE(Record().take().empty());
	EXPECT_TRUE(Record().texts().empty());
}

TEST_F(FrameLoop, ExitFiresWithoutTriggers)
{
	// With no action as a trigger, only System::Exit() can be the cause of the false result below;
	// the trigger mask does not filter it.
	System::SetTerminationTriggers(UserAction::NoAction);
	ASSERT_TRUE(System::Update());
	System::Exit();
	EXPECT_FALSE(System::Update());
}

TEST_F(FrameLoop, CloseAndExitTogetherLogOnlyTheCloseButton)
{
	// Both causes are pending in the same frame. The user action takes precedence in the log, and
	// the exit adds no second line.
	VELKOR_ENGINE(UserAction)->report(UserAction::CloseButtonClicked);
	System::Exit();
	EXPECT_FALSE(System::Update());
	EXPECT_THAT(
		Record().texts(), ElementsAreArray({ "🚪 System::Update(): `UserAction::CloseButtonClicked` has occurred" }));
}

TEST_F(FrameLoop, EscapeEndsTheRunOnlyWhenItIsATrigger)
{
	System::SetTerminationTriggers(UserAction::CloseButtonClicked);
	VELKOR_ENGINE(UserAction)->report(UserAction::EscapeKeyDown | UserAction::AnyKeyDown);
	EXPECT_TRUE(System::Update());
	// Actions reported before a frame can be read after it, whether or not they are triggers. The
	// two reported flags combine to 0xA, and the next frame returns to 0 because nothing new was
	// reported.
	EXPECT_EQ(System::GetUserActions(), 0x2u | 0x8u);
	EXPECT_TRUE(System::Update());
	EXPECT_EQ(System::GetUserActions(), 0u);

	// With the default triggers the same key press ends it, named as Escape although AnyKeyDown came with it.
	System::SetTerminationTriggers(UserAction::Default);
	VELKOR_ENGINE(UserAction)->report(UserAction::EscapeKeyDown | UserAction::AnyKeyDown);
	EXPECT_FALSE(System::Update());
	EXPECT_THAT(Record().texts(), ElementsAreArray({ "🚪 System::Update(): `UserAction::EscapeKeyDown` has occurred" }));
}

TEST_F(FrameLoop, DeviceChangeFromAnotherThreadReachesXInputOnce)
{
	ASSERT_TRUE(System::Update());
	// join() makes sure the notification is complete before the recorder is cleared and the next
	// frame starts, so the result does not depend on thread timing.
	std::thread{ [] { static_cast<CSystem*>(VELKOR_ENGINE(System))->onDeviceChange(); } }.join();
	Record().clear();

	ASSERT_TRUE(System::Update());
	EXPECT_THAT(Record().take(), ElementsAreArray(test::FrameCalls(false, true)));
	ASSERT_TRUE(System::Update());
	// The flag is used up by the frame that passed it on; a second frame with true would mean the
	// change was handled twice.
	EXPECT_THAT(Record().take(), ElementsAreArray(test::FrameCalls(false, false)));
}

TEST_F(FrameLoop, AnAddonThatStopsEndsTheRunForGood)
{
	// Ownership of the addon moves into the registration, so the test keeps no pointer to it.
	ASSERT_TRUE(Addon::Register(U"stop", std::make_unique<StopAddon>()));
	EXPECT_FALSE(System::Update());
	std::vector<std::string> calls = Record().take();
	ASSERT_FALSE(calls.empty());
	// As the last entry it shows that the frame broke off there, without the licence step that
	// normally follows.
	EXPECT_EQ(calls.back(), "addon.update");

	EXPECT_FALSE(System::Update());
	// Not even "userAction.take" is recorded, so the stop is remembered and the addon is not asked
	// again.
	EXPECT_TRUE(Record().take().empty());
}

TEST_F(FrameLoop, RendererTypeIsTheRendererKind)
{
	EXPECT_EQ(ToRendererKind(System::GetRendererType()), RendererKind::Headless);
}

namespace
{
	// Has both the renderer base and the second-stage interface, unlike a plain CRenderer_Null.
	// The mode selects how init2() ends.
	struct StagedRenderer : CRenderer_Null, IRendererSecondStage
	{
		int mode = 0; // 0 succeeds, 1 throws EngineError, 2 throws another exception
		void init2() override
		{
			if (mode == 1)
			{
				throw EngineError{ U"device creation failed" };
			}
			if (mode == 2)
			{
				throw std::runtime_error{ "other" };
			}
		}
	};
}

TEST(RendererSecondStage, EngineErrorBecomesFalseAndOtherExceptionsPass)
{
	CRenderer_Null plain;
	// A renderer without a second stage has nothing to run and counts as a success.
	EXPECT_TRUE(detail::RunRendererSecondStage(plain));
	StagedRenderer staged;
	EXPECT_TRUE(detail::RunRendererSecondStage(staged));
	staged.mode = 1;
	EXPECT_FALSE(detail::RunRendererSecondStage(staged));
	staged.mode = 2;
	// Only EngineError is turned into false; another exception has to reach the caller with its
	// type intact. The cast to void discards the result on purpose.
	EXPECT_THROW((void)detail::RunRendererSecondStage(staged), std::runtime_error);
}
