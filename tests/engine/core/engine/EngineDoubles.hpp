/*
 * Records the calls an engine makes on its components, so that a test can compare them with an
 * expected sequence. The doubles derive from real or headless components and append names to one
 * shared Recorder, while the logger double adds log text to the same object. Some doubles only
 * record; others record and then run their base, so the behaviour behind the call stays real.
 * RecordingTable() starts from the headless factories and swaps the doubles in, and a VelkorEngine
 * built from that table creates them. A test clears the recorder, drives the engine, then compares
 * take() with literals or with FrameCalls().
 */
#pragma once
// Recording doubles of the engine components and an engine built from them, for the start-up and frame tests.
#include <mutex>
#include <string>
#include <utility>
#include <vector>
#include "engine/audio/CAudio.hpp"
#include "engine/audio/CAudioCodec.hpp"
#include "engine/audio/CAudioDecoder.hpp"
#include "engine/audio/CAudioEncoder.hpp"
#include "engine/audio/CFFT.hpp"
#include "engine/audio/CSoundFont.hpp"
#include "engine/audio/CTextToSpeech.hpp"
#include "engine/core/engine/CAddon.hpp"
#include "engine/core/engine/CAsset.hpp"
#include "engine/core/engine/CAssetMonitor.hpp"
#include "engine/core/engine/CEffect.hpp"
#include "engine/core/engine/CLicenseManager.hpp"
#include "engine/core/engine/CLogger.hpp"
#include "engine/core/engine/CProfiler.hpp"
#include "engine/core/engine/CResource.hpp"
#include "engine/core/engine/CScene.hpp"
#include "engine/core/engine/CUserAction.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/font/CFont_Headless.hpp"
#include "engine/font/CGUI.hpp"
#include "engine/font/CPrint.hpp"
#include "engine/image/CImageDecoder.hpp"
#include "engine/image/CImageEncoder.hpp"
#include "engine/image/CScreenCapture.hpp"
#include "engine/input/CGamepad.hpp"
#include "engine/input/CKeyboard.hpp"
#include "engine/input/CMouse.hpp"
#include "engine/input/CPentablet.hpp"
#include "engine/input/CTextInput.hpp"
#include "engine/input/CXInput.hpp"
#include "engine/render/3d/CModel.hpp"
#include "engine/render/3d/CPrimitiveMesh.hpp"
#include "engine/render/headless/CRenderer2D_Null.hpp"
#include "engine/render/headless/CRenderer3D_Null.hpp"
#include "engine/render/headless/CRenderer_Null.hpp"
#include "engine/text/TextCodec.hpp"
#include "engine/window/CClipboard.hpp"
#include "engine/window/CCursor_Null.hpp"
#include "engine/window/CDragDrop.hpp"
#include "engine/window/CToastNotification.hpp"
#include "engine/window/CWindow_Null.hpp"

namespace vlk::test
{
	/// Every call the doubles see, in order, and every log line the logger double receives.
	struct Recorder
	{
		// Guards both vectors. It is not recursive, so code that holds it must not use call(),
		// clear(), take() or texts(), which lock it again.
		std::mutex mutex;

		// Entries have the form "component.method", such as "mouse.update". Tests compare them as
		// whole strings, so renaming one here means changing the expected lists too.
		std::vector<std::string> calls;

		// Severity and UTF-8 text, filled by RecLogger::write. take() leaves them alone, so they
		// pile up until clear().
		std::vector<std::pair<LogSeverity, std::string>> lines;

		void call(std::string name)
		{
			std::lock_guard lock{ mutex };
			calls.push_back(std::move(name));
		}

		// Empties calls and log lines together under one lock. A test that wants to drop only the
		// calls uses take() and ignores the result.
		void clear()
		{
			std::lock_guard lock{ mutex };
			calls.clear();
			lines.clear();
		}

		/// The calls since the last clear, then cleared.
		std::vector<std::string> take()
		{
			std::lock_guard lock{ mutex };
			// The exchange hands the vector out and leaves an empty one behind, so two successive
			// takes return separate stretches of the sequence without overlap.
			return std::exchange(calls, {});
		}

		/// The log texts since the last clear (UTF-8).
		std::vector<std::string> texts()
		{
			std::lock_guard lock{ mutex };
			// Copies the texts and keeps the originals, so a second call returns the same lines
			// again plus newer ones. The severity is left out.
			std::vector<std::string> result;
			for (const auto& line : lines)
			{
				result.push_back(line.second);
			}
			return result;
		}
	};

	inline Recorder& Record()
	{
		// A static local of an inline function is one object for the whole program, even when
		// several test files include this header. It therefore outlives each test, and what one
		// test leaves in it is still there for the next unless that test clears it.
		static Recorder recorder;
		return recorder;
	}

// The name has to be a string literal, because it is joined to ".init" by literal concatenation:
// "mouse" gives "mouse.init". The generated override does not call the base, so the real
// initialisation is skipped.
#define VLK_RECORDING_INIT(name) \
	void init() override \
	{ \
		Record().call(name ".init"); \
	}
// Fits only components whose update() takes nothing and returns void. CXInput takes a flag, and
// CAddon and CAssetMonitor return bool, so their doubles write the override by hand.
#define VLK_RECORDING_UPDATE(name) \
	void update() override \
	{ \
		Record().call(name ".update"); \
	}

	struct RecImageDecoder : CImageDecoder
	{
		VLK_RECORDING_INIT("imageDecoder")
	};
	struct RecImageEncoder : CImageEncoder
	{
		VLK_RECORDING_INIT("imageEncoder")
	};
	struct RecCursor : CCursor_Null
	{
		VLK_RECORDING_INIT("cursor") VLK_RECORDING_UPDATE("cursor")
	};
	struct RecKeyboard : CKeyboard
	{
		VLK_RECORDING_INIT("keyboard") VLK_RECORDING_UPDATE("keyboard")
	};
	struct RecMouse : CMouse
	{
		VLK_RECORDING_INIT("mouse") VLK_RECORDING_UPDATE("mouse")
	};
	struct RecXInput : CXInput
	{
		VLK_RECORDING_INIT("xinput")
		void update(const bool deviceChanged) override
		{
			// The flag becomes part of the recorded name, which lets a sequence comparison also
			// show in which frame a device change arrived.
			Record().call(deviceChanged ? "xinput.update(true)" : "xinput.update(false)");
		}
	};
	struct RecGamepad : CGamepad
	{
		VLK_RECORDING_INIT("gamepad") VLK_RECORDING_UPDATE("gamepad")
	};
	struct RecPentablet : CPentablet
	{
		VLK_RECORDING_INIT("pentablet") VLK_RECORDING_UPDATE("pentablet")
	};
	struct RecClipboard : CClipboard
	{
		VLK_RECORDING_INIT("clipboard")
	};
	struct RecDragDrop : CDragDrop
	{
		VLK_RECORDING_INIT("dragDrop") VLK_RECORDING_UPDATE("dragDrop")
	};
	struct RecToast : CToastNotification
	{
		VLK_RECORDING_INIT("toast")
	};
	struct RecSoundFont : CSoundFont
	{
		VLK_RECORDING_INIT("soundFont")
	};
	struct RecAudioCodec : CAudioCodec
	{
		VLK_RECORDING_INIT("audioCodec")
	};
	struct RecAudioDecoder : CAudioDecoder
	{
		VLK_RECORDING_INIT("audioDecoder")
	};
	struct RecAudioEncoder : CAudioEncoder
	{
		VLK_RECORDING_INIT("audioEncoder")
	};
	struct RecFFT : CFFT
	{
		VLK_RECORDING_INIT("fft")
	};
	struct RecAudio : CAudio
	{
		VLK_RECORDING_INIT("audio")
	};
	struct RecTextToSpeech : CTextToSpeech
	{
		VLK_RECORDING_INIT("textToSpeech")
	};
	struct RecRenderer2D : CRenderer2D_Null
	{
		VLK_RECORDING_INIT("renderer2D")
	};
	struct RecRenderer3D : CRenderer3D_Null
	{
		VLK_RECORDING_INIT("renderer3D")
	};
	struct RecScreenCapture : CScreenCapture
	{
		VLK_RECORDING_INIT("screenCapture") VLK_RECORDING_UPDATE("screenCapture")
	};
	struct RecModel : CModel
	{
		VLK_RECORDING_INIT("model")
	};
	struct RecFont : CFont_Headless
	{
		VLK_RECORDING_INIT("font")
	};
	struct RecGUI : CGUI
	{
		VLK_RECORDING_INIT("gui")
	};
	struct RecPrint : CPrint
	{
		// Both overrides only record, so nothing that CPrint::draw would do happens in a recorded
		// frame.
		VLK_RECORDING_INIT("print") void draw() override { Record().call("print.draw"); }
	};
	struct RecPrimitiveMesh : CPrimitiveMesh
	{
		VLK_RECORDING_INIT("primitiveMesh")
	};
	struct RecEffect : CEffect
	{
		VLK_RECORDING_INIT("effect") VLK_RECORDING_UPDATE("effect")
	};
	struct RecTextInput : CTextInput
	{
		VLK_RECORDING_INIT("textInput") VLK_RECORDING_UPDATE("textInput")
	};
	// Only update() is recorded here, and the base version does not run. An init() call on this
	// component would leave no entry, which is why the expected start-up list has no "asset.init".
	struct RecAsset : CAsset
	{
		VLK_RECORDING_UPDATE("asset")
	};
	struct RecLicense : CLicenseManager
	{
		VLK_RECORDING_UPDATE("license")
	};
	struct RecResource : CResource
	{
		VLK_RECORDING_INIT("resource")
	};

	// The frame methods record and do nothing else. The rest, such as the renderer kind and the
	// scene size, still comes from CRenderer_Null.
	struct RecRenderer : CRenderer_Null
	{
		VLK_RECORDING_INIT("renderer")
		void beginFrame() override { Record().call("renderer.beginFrame"); }
		void flush() override { Record().call("renderer.flush"); }
		bool present() override
		{
			Record().call("renderer.present");
			// Reports success, as CRenderer_Null::present() does, so the frame carries on to the
			// steps after presenting.
			return true;
		}
	};

	// hide() is recorded although FrameCalls() does not list it, so an unexpected hide during a
	// frame shows up as a mismatch.
	struct RecWindow : CWindow_Null
	{
		VLK_RECORDING_INIT("window")
		VLK_RECORDING_UPDATE("window")
		void show() override { Record().call("window.show"); }
		void hide() override { Record().call("window.hide"); }
	};

	// Records init() and endFrame() and then runs the base, so the frame rate is still counted and
	// Profiler::FPS() gives real results under this double. beginPresent() is recorded only.
	struct RecProfiler : CProfiler
	{
		void init() override
		{
			Record().call("profiler.init");
			CProfiler::init();
		}
		void endFrame() override
		{
			Record().call("profiler.endFrame");
			CProfiler::endFrame();
		}
		void beginPresent() override { Record().call("profiler.beginPresent"); }
	};

	// Passes the base result through. Without that, a reported close button or System::Exit()
	// could not end a run in the tests.
	struct RecUserAction : CUserAction
	{
		bool takeTerminationRequest() override
		{
			Record().call("userAction.take");
			return CUserAction::takeTerminationRequest();
		}
	};

	// The base calls keep registered addons running. The result of update() must be handed back
	// unchanged, since an addon that returns false is what stops the run.
	struct RecAddon : CAddon
	{
		bool update() override
		{
			Record().call("addon.update");
			return CAddon::update();
		}
		void draw() override
		{
			Record().call("addon.draw");
			CAddon::draw();
		}
		void postPresent() override
		{
			Record().call("addon.postPresent");
			CAddon::postPresent();
		}
	};

	// Returns the base result, so a stop decided by CAssetMonitor still reaches the caller and is
	// not hidden by the recording.
	struct RecAssetMonitor : CAssetMonitor
	{
		bool update() override
		{
			Record().call("assetMonitor.update");
			return CAssetMonitor::update();
		}
	};

	// Runs the base after recording, because the scene clock and frame count are read back through
	// Scene in the frame service tests.
	struct RecScene : CScene
	{
		void update() override
		{
			Record().call("scene.update");
			CScene::update();
		}
	};

	/// Keeps the lines instead of writing them.
	struct RecLogger : CLogger
	{
		void write(const LogSeverity level, const StringView text) override
		{
			Recorder& recorder = Record();
			// Locks the recorder's mutex directly, since Recorder has no method for adding a line.
			// Calling Record().call() inside this scope would deadlock.
			std::lock_guard lock{ recorder.mutex };
			recorder.lines.emplace_back(level, TextCodec::EncodeUTF8(text));
		}
	};

#undef VLK_RECORDING_INIT
#undef VLK_RECORDING_UPDATE

	// The cast to Interface makes a wrong pairing fail to compile: a keyboard double cannot be put
	// in the mouse slot. It also fixes the path by which the object becomes an IVelkorComponent.
	// The raw pointer is owned by whoever calls the factory, which is the engine when it fills its
	// slots.
	template <class Interface, class Component>
	IVelkorComponent* CreateDouble()
	{
		return static_cast<Interface*>(new Component);
	}

	// The index comes from the interface, so the order of Replace calls for different interfaces
	// does not matter. For the same interface the last call wins, which lets a test put its own
	// class over a double. No component is created until an engine is built from the table, so
	// replacements must be made before that.
	template <class Interface, class Component>
	void Replace(VelkorEngine::FactoryTable& table)
	{
		table[Interface::EngineSlot] = &CreateDouble<Interface, Component>;
	}

	/// The headless table with every component the core calls replaced by its recording double.
	inline VelkorEngine::FactoryTable RecordingTable()
	{
		// Option 1 selects the headless factories. A slot that is not replaced below, such as the
		// one for System, keeps its headless factory, so the real start-up and frame code drives
		// the doubles.
		VelkorEngine::FactoryTable table = detail::MakeFactoryTable(1);
		Replace<IVelkorAddon, RecAddon>(table);
		Replace<IVelkorEffect, RecEffect>(table);
		Replace<IVelkorAsset, RecAsset>(table);
		Replace<IVelkorPrimitiveMesh, RecPrimitiveMesh>(table);
		Replace<IVelkorPrint, RecPrint>(table);
		Replace<IVelkorGUI, RecGUI>(table);
		Replace<IVelkorFont, RecFont>(table);
		Replace<IVelkorModel, RecModel>(table);
		Replace<IVelkorScreenCapture, RecScreenCapture>(table);
		Replace<IVelkorRenderer3D, RecRenderer3D>(table);
		Replace<IVelkorRenderer2D, RecRenderer2D>(table);
		Replace<IVelkorRenderer, RecRenderer>(table);
		Replace<IVelkorTextToSpeech, RecTextToSpeech>(table);
		Replace<IVelkorAudio, RecAudio>(table);
		Replace<IVelkorFFT, RecFFT>(table);
		Replace<IVelkorAudioEncoder, RecAudioEncoder>(table);
		Replace<IVelkorAudioDecoder, RecAudioDecoder>(table);
		Replace<IVelkorAudioCodec, RecAudioCodec>(table);
		Replace<IVelkorSoundFont, RecSoundFont>(table);
		Replace<IVelkorToastNotification, RecToast>(table);
		Replace<IVelkorDragDrop, RecDragDrop>(table);
		Replace<IVelkorClipboard, RecClipboard>(table);
		Replace<IVelkorTextInput, RecTextInput>(table);
		Replace<IVelkorPentablet, RecPentablet>(table);
		Replace<IVelkorGamepad, RecGamepad>(table);
		Replace<IVelkorXInput, RecXInput>(table);
		Replace<IVelkorMouse, RecMouse>(table);
		Replace<IVelkorKeyboard, RecKeyboard>(table);
		Replace<IVelkorCursor, RecCursor>(table);
		Replace<IVelkorScene, RecScene>(table);
		Replace<IVelkorImageEncoder, RecImageEncoder>(table);
		Replace<IVelkorImageDecoder, RecImageDecoder>(table);
		Replace<IVelkorWindow, RecWindow>(table);
		Replace<IVelkorUserAction, RecUserAction>(table);
		Replace<IVelkorAssetMonitor, RecAssetMonitor>(table);
		Replace<IVelkorProfiler, RecProfiler>(table);
		Replace<IVelkorResource, RecResource>(table);
		// Sends log output to Record().lines, where texts() can read it.
		Replace<IVelkorLogger, RecLogger>(table);
		Replace<IVelkorLicenseManager, RecLicense>(table);
		return table;
	}

	/// The calls of one frame after start-up, in the order System::Update makes them.
	inline std::vector<std::string> FrameCalls(const bool first, const bool deviceChanged = false)
	{
		std::vector<std::string> calls;
		// The window is shown before the first frame's other steps and not again, so the later
		// frames start directly with "userAction.take".
		if (first)
		{
			calls.push_back("window.show");
		}
		// The order is part of the contract under test. Termination is checked first, so an ending
		// run draws nothing. Then the drawing made since the previous update is flushed and
		// presented, and only after that are window, clock and input brought up to date for the
		// next frame.
		for (const char* call : { "userAction.take", "addon.draw", "print.draw", "renderer.flush",
				 "profiler.beginPresent", "renderer.present", "screenCapture.update", "addon.postPresent",
				 "profiler.endFrame", "assetMonitor.update", "scene.update", "window.update", "renderer.beginFrame",
				 "asset.update", "cursor.update", "keyboard.update", "mouse.update" })
		{
			calls.push_back(call);
		}
		// Stands apart from the two lists because its text depends on the flag; it has to stay
		// between "mouse.update" and "gamepad.update".
		calls.push_back(deviceChanged ? "xinput.update(true)" : "xinput.update(false)");
		// The addon update comes after the input devices and right before the licence step. A run
		// stopped by an addon therefore ends at "addon.update", without "license.update".
		for (const char* call : { "gamepad.update", "pentablet.update", "textInput.update", "dragDrop.update",
				 "effect.update", "addon.update", "license.update" })
		{
			calls.push_back(call);
		}
		return calls;
	}
}
