#include <new>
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
#include "engine/core/engine/CConsole.hpp"
#include "engine/core/engine/CEffect.hpp"
#include "engine/core/engine/CEmpty.hpp"
#include "engine/core/engine/CLicenseManager.hpp"
#include "engine/core/engine/CLogger.hpp"
#include "engine/core/engine/CNetwork.hpp"
#include "engine/core/engine/CProfiler.hpp"
#include "engine/core/engine/CResource.hpp"
#include "engine/core/engine/CScene.hpp"
#include "engine/core/engine/CSystem.hpp"
#include "engine/core/engine/CTrailRenderer.hpp"
#include "engine/core/engine/CUserAction.hpp"
#include "engine/core/engine/EngineOption.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/font/CFont.hpp"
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
#include "engine/render/gl4/CMesh_GL4.hpp"
#include "engine/render/gl4/CRenderer2D_GL4.hpp"
#include "engine/render/gl4/CRenderer3D_GL4.hpp"
#include "engine/render/gl4/CRenderer_GL4.hpp"
#include "engine/render/gl4/CShader_GL4.hpp"
#include "engine/render/gl4/CTexture_GL4.hpp"
#include "engine/render/headless/CMesh_Null.hpp"
#include "engine/render/headless/CRenderer2D_Null.hpp"
#include "engine/render/headless/CRenderer3D_Null.hpp"
#include "engine/render/headless/CRenderer_Null.hpp"
#include "engine/render/headless/CShader_Null.hpp"
#include "engine/render/headless/CTexture_Null.hpp"
#include "engine/script/CScript.hpp"
#include "engine/window/CClipboard.hpp"
#include "engine/window/CCursor.hpp"
#include "engine/window/CCursor_Null.hpp"
#include "engine/window/CDragDrop.hpp"
#include "engine/window/CToastNotification.hpp"
#include "engine/window/CWindow.hpp"
#include "engine/window/CWindow_Null.hpp"

namespace vlk::detail
{
	namespace
	{
		/// A component of class `Component` stored in the slot of interface `Interface`. A constructor that
		/// throws frees the storage before the exception leaves.
		template <class Interface, class Component>
		IVelkorComponent* Create()
		{
			return static_cast<Interface*>(new (std::nothrow) Component);
		}

		template <class Interface, class Component>
		void Set(VelkorEngine::FactoryTable& table)
		{
			table[Interface::EngineSlot] = &Create<Interface, Component>;
		}
	}

	VelkorEngine::FactoryTable MakeFactoryTable(const uint8 rendererOption)
	{
		// 0 (the platform default) is OpenGL here; 3 would be Direct3D 11, which this build does not have, so it
		// shares the "any other value" column until that back end exists.
		const bool headless = (rendererOption == static_cast<uint8>(EngineOption::Renderer::Headless));
		const bool openGL = (rendererOption == static_cast<uint8>(EngineOption::Renderer::PlatformDefault)) ||
			(rendererOption == static_cast<uint8>(EngineOption::Renderer::OpenGL));

		VelkorEngine::FactoryTable table{};
		Set<IVelkorAddon, CAddon>(table);
		Set<IVelkorScript, CScript>(table);
		Set<IVelkorTrailRenderer, CTrailRenderer>(table);
		Set<IVelkorEffect, CEffect>(table);
		Set<IVelkorAsset, CAsset>(table);
		Set<IVelkorPrimitiveMesh, CPrimitiveMesh>(table);
		Set<IVelkorPrint, CPrint>(table);
		Set<IVelkorGUI, CGUI>(table);
		if (headless)
		{
			Set<IVelkorFont, CFont_Headless>(table);
		}
		else
		{
			Set<IVelkorFont, CFont>(table);
		}
		Set<IVelkorModel, CModel>(table);
		Set<IVelkorScreenCapture, CScreenCapture>(table);
		if (headless)
		{
			Set<IVelkorRenderer3D, CRenderer3D_Null>(table);
			Set<IVelkorRenderer2D, CRenderer2D_Null>(table);
			Set<IVelkorMesh, CMesh_Null>(table);
			Set<IVelkorShader, CShader_Null>(table);
			Set<IVelkorTexture, CTexture_Null>(table);
			Set<IVelkorRenderer, CRenderer_Null>(table);
		}
		else
		{
			Set<IVelkorRenderer3D, CRenderer3D_GL4>(table);
			Set<IVelkorRenderer2D, CRenderer2D_GL4>(table);
			Set<IVelkorMesh, CMesh_GL4>(table);
			if (openGL)
			{
				Set<IVelkorShader, CShader_GL4>(table);
			}
			else
			{
				Set<IVelkorShader, CShader_Null>(table);
			}
			Set<IVelkorTexture, CTexture_GL4>(table);
			Set<IVelkorRenderer, CRenderer_GL4>(table);
		}
		Set<IVelkorTextToSpeech, CTextToSpeech>(table);
		Set<IVelkorAudio, CAudio>(table);
		Set<IVelkorFFT, CFFT>(table);
		Set<IVelkorAudioEncoder, CAudioEncoder>(table);
		Set<IVelkorAudioDecoder, CAudioDecoder>(table);
		Set<IVelkorAudioCodec, CAudioCodec>(table);
		Set<IVelkorSoundFont, CSoundFont>(table);
		Set<IVelkorNetwork, CNetwork>(table);
		Set<IVelkorToastNotification, CToastNotification>(table);
		Set<IVelkorDragDrop, CDragDrop>(table);
		Set<IVelkorClipboard, CClipboard>(table);
		Set<IVelkorTextInput, CTextInput>(table);
		Set<IVelkorPentablet, CPentablet>(table);
		Set<IVelkorGamepad, CGamepad>(table);
		Set<IVelkorXInput, CXInput>(table);
		Set<IVelkorMouse, CMouse>(table);
		Set<IVelkorKeyboard, CKeyboard>(table);
		if (headless)
		{
			Set<IVelkorCursor, CCursor_Null>(table);
		}
		else
		{
			Set<IVelkorCursor, CCursor>(table);
		}
		Set<IVelkorConsole, CConsole>(table);
		Set<IVelkorScene, CScene>(table);
		Set<IVelkorImageEncoder, CImageEncoder>(table);
		Set<IVelkorImageDecoder, CImageDecoder>(table);
		if (headless)
		{
			Set<IVelkorWindow, CWindow_Null>(table);
		}
		else
		{
			Set<IVelkorWindow, CWindow>(table);
		}
		Set<IVelkorUserAction, CUserAction>(table);
		Set<IVelkorAssetMonitor, CAssetMonitor>(table);
		Set<IVelkorProfiler, CProfiler>(table);
		Set<IVelkorResource, CResource>(table);
		Set<IVelkorSystem, CSystem>(table);
		Set<IVelkorLogger, CLogger>(table);
		Set<IVelkorLicenseManager, CLicenseManager>(table);
		Set<IVelkorEmpty, CEmpty>(table);
		return table;
	}
}
