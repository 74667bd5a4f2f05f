// The system component: the start-up of every other component in two stages, and the frame step behind
// System::Update. init runs on the engine thread while the main thread waits; init2 once the main thread has made the
// window, in a fixed order, with the renderer's second stage on a task of its own where the back end starts so.
// update runs on the engine thread, once per frame of the application's loop.
#include "engine/core/engine/CSystem.hpp"
#include <future>
#include <SDL.h>
#include "engine/audio/IVelkorAudio.hpp"
#include "engine/audio/IVelkorAudioCodec.hpp"
#include "engine/audio/IVelkorAudioDecoder.hpp"
#include "engine/audio/IVelkorAudioEncoder.hpp"
#include "engine/audio/IVelkorFFT.hpp"
#include "engine/audio/IVelkorSoundFont.hpp"
#include "engine/audio/IVelkorTextToSpeech.hpp"
#include "engine/core/engine/BackendTable.hpp"
#include "engine/core/engine/EngineLog.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/engine/IVelkorAddon.hpp"
#include "engine/core/engine/IVelkorAsset.hpp"
#include "engine/core/engine/IVelkorAssetMonitor.hpp"
#include "engine/core/engine/IVelkorEffect.hpp"
#include "engine/core/engine/IVelkorLicenseManager.hpp"
#include "engine/core/engine/IVelkorProfiler.hpp"
#include "engine/core/engine/IVelkorResource.hpp"
#include "engine/core/engine/IVelkorScene.hpp"
#include "engine/core/component/IVelkorUserAction.hpp"
#include "engine/core/engine/TerminationSignal.hpp"
#include "engine/core/engine/Oniguruma.hpp"
#include "engine/core/engine/SystemInformation.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/font/IVelkorFont.hpp"
#include "engine/font/IVelkorGUI.hpp"
#include "engine/font/IVelkorPrint.hpp"
#include "engine/image/IVelkorImageDecoder.hpp"
#include "engine/image/IVelkorImageEncoder.hpp"
#include "engine/image/IVelkorScreenCapture.hpp"
#include "engine/input/IVelkorGamepad.hpp"
#include "engine/input/IVelkorKeyboard.hpp"
#include "engine/input/IVelkorMouse.hpp"
#include "engine/input/IVelkorPentablet.hpp"
#include "engine/input/IVelkorTextInput.hpp"
#include "engine/input/IVelkorXInput.hpp"
#include "engine/render/3d/IVelkorModel.hpp"
#include "engine/render/3d/IVelkorPrimitiveMesh.hpp"
#include "engine/render/IVelkorRenderer.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/render/3d/IVelkorRenderer3D.hpp"
#include "engine/render/RendererSecondStage.hpp"
#include "engine/window/IVelkorClipboard.hpp"
#include "engine/window/IVelkorCursor.hpp"
#include "engine/window/IVelkorDragDrop.hpp"
#include "engine/window/IVelkorToastNotification.hpp"
#include "engine/window/IVelkorWindow.hpp"

namespace vlk
{
	CSystem::~CSystem()
	{
		detail::EndOniguruma();
		detail::LogTermination();
	}

	void CSystem::init()
	{
		detail::LogStartupInformation();

		detail::InitializeOniguruma();

		VELKOR_ENGINE(Resource)->init();
		VELKOR_ENGINE(Profiler)->init();
	}

	void CSystem::init2()
	{
		const bool rendererAsTask = detail::BuildBackendRow().rendererStartsAsTask;
		std::future<bool> secondStage;
		if (rendererAsTask)
		{
			IVelkorRenderer* renderer = VELKOR_ENGINE(Renderer);
			renderer->init();
			secondStage = std::async(std::launch::async, [renderer] {
				// The stage makes a GL context current here; SDL frees what it keeps per thread only for threads of
				// its own, so this task frees it when it ends.
				const struct TLSCleanup
				{
					~TLSCleanup() { SDL_TLSCleanup(); }
				} cleanup;
				return detail::RunRendererSecondStage(*renderer);
			});
		}

		VELKOR_ENGINE(ImageDecoder)->init();
		VELKOR_ENGINE(ImageEncoder)->init();
		VELKOR_ENGINE(Cursor)->init();
		VELKOR_ENGINE(Keyboard)->init();
		VELKOR_ENGINE(Mouse)->init();
		VELKOR_ENGINE(XInput)->init();
		VELKOR_ENGINE(Gamepad)->init();
		VELKOR_ENGINE(Pentablet)->init();
		VELKOR_ENGINE(Clipboard)->init();
		VELKOR_ENGINE(DragDrop)->init();
		VELKOR_ENGINE(ToastNotification)->init();
		VELKOR_ENGINE(SoundFont)->init();
		VELKOR_ENGINE(AudioCodec)->init();
		VELKOR_ENGINE(AudioDecoder)->init();
		VELKOR_ENGINE(AudioEncoder)->init();
		VELKOR_ENGINE(FFT)->init();
		VELKOR_ENGINE(Audio)->init();
		VELKOR_ENGINE(TextToSpeech)->init();

		if (rendererAsTask)
		{
			if (!secondStage.get())
			{
				throw EngineError{ U"VELKOR_ENGINE(Renderer)->init2(): failed" };
			}
		}
		else
		{
			VELKOR_ENGINE(Renderer)->init();
		}

		VELKOR_ENGINE(Renderer2D)->init();
		VELKOR_ENGINE(Renderer3D)->init();
		VELKOR_ENGINE(ScreenCapture)->init();
		VELKOR_ENGINE(Model)->init();
		VELKOR_ENGINE(Font)->init();
		VELKOR_ENGINE(GUI)->init();
		VELKOR_ENGINE(Print)->init();
		VELKOR_ENGINE(PrimitiveMesh)->init();
		VELKOR_ENGINE(Effect)->init();

		m_setupState = 1;
		WriteEngineLog(LogSeverity::Info, U"✅ Velkor engine has initialized");
	}

	// One frame boundary, in a fixed order. First the frame the application has just drawn is finished: the add-ons
	// and the print overlay draw over it, the renderer flushes and presents it, the screen capture takes a capture
	// that was asked for, and the add-ons and the profiler close the frame. Then the next frame starts: the asset
	// monitor counts the frame, the scene steps its clock, the window applies a pending full-screen toggle before the
	// renderer begins the frame at the size that follows from it, queued textures are made, every input device takes
	// its state (XInput learns from the main thread's flag whether a device came or went), and the effects' clock,
	// the add-ons and the license manager are stepped. So whatever the application reads after System::Update
	// returns belongs to the new frame. The window is shown at the first update, once the application has drawn a
	// frame for it. False ends the loop: a termination request, an asset monitor that has seen assets made and
	// released frame after frame, or an add-on that asks to stop.
	bool CSystem::update()
	{
		if (m_terminationTriggered)
		{
			return false;
		}

		const VelkorEngine& engine = *detail::g_engine.load(std::memory_order_acquire);

		if (m_setupState == 1)
		{
			if (IVelkorWindow* window = engine.get<IVelkorWindow>())
			{
				window->show();
			}
			m_setupState = 2;
		}

		if (engine.get<IVelkorUserAction>()->takeTerminationRequest())
		{
			return endLoop();
		}

		IVelkorAddon* addon = engine.get<IVelkorAddon>();
		IVelkorRenderer* renderer = engine.get<IVelkorRenderer>();
		IVelkorProfiler* profiler = engine.get<IVelkorProfiler>();

		addon->draw();
		engine.get<IVelkorPrint>()->draw();
		renderer->flush();
		profiler->beginPresent();
		renderer->present();
		engine.get<IVelkorScreenCapture>()->update();
		addon->postPresent();
		profiler->endFrame();

		const bool deviceChanged = (m_deviceChanged.load(std::memory_order_relaxed) != 0) &&
			(m_deviceChanged.exchange(0, std::memory_order_acq_rel) != 0);

		if (!engine.get<IVelkorAssetMonitor>()->update())
		{
			return endLoop();
		}

		engine.get<IVelkorScene>()->update();
		engine.get<IVelkorWindow>()->update();
		renderer->beginFrame();
		engine.get<IVelkorAsset>()->update();

		engine.get<IVelkorCursor>()->update();
		engine.get<IVelkorKeyboard>()->update();
		engine.get<IVelkorMouse>()->update();
		engine.get<IVelkorXInput>()->update(deviceChanged);
		engine.get<IVelkorGamepad>()->update();
		engine.get<IVelkorPentablet>()->update();
		engine.get<IVelkorTextInput>()->update();
		engine.get<IVelkorDragDrop>()->update();

		engine.get<IVelkorEffect>()->update();

		if (!addon->update())
		{
			return endLoop();
		}

		engine.get<IVelkorLicenseManager>()->update();
		return true;
	}

	bool CSystem::endLoop() noexcept
	{
		m_terminationTriggered = true;
		// The application now closes by itself (Hovrix saves its settings): a signal must not cut that short.
		detail::NoteClosingByItself();
		return false;
	}

	void CSystem::onDeviceChange() noexcept
	{
		m_deviceChanged.exchange(1, std::memory_order_acq_rel);
	}
}
