// The component registry: the class that fills each engine slot, the slots of the renderers, shader, texture, mesh,
// font, cursor and window from the back-end row of the build's renderer option (BackendTable). The one file that
// knows every component's class, so that each area below knows only the interfaces.
#include "engine/audio/CAudio.hpp"
#include "engine/audio/CAudioCodec.hpp"
#include "engine/audio/CAudioDecoder.hpp"
#include "engine/audio/CAudioEncoder.hpp"
#include "engine/audio/CFFT.hpp"
#include "engine/audio/CSoundFont.hpp"
#include "engine/audio/CTextToSpeech.hpp"
#include "engine/core/engine/BackendTable.hpp"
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
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/font/CGUI.hpp"
#include "engine/font/CPrint.hpp"
#include "engine/font/IVelkorFont.hpp"
#include "engine/image/CImageDecoder.hpp"
#include "engine/image/CImageEncoder.hpp"
#include "engine/image/CScreenCapture.hpp"
#include "engine/input/CGamepad.hpp"
#include "engine/input/CKeyboard.hpp"
#include "engine/input/CMouse.hpp"
#include "engine/input/CPentablet.hpp"
#include "engine/input/CTextInput.hpp"
#include "engine/input/CXInput.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/render/3d/CModel.hpp"
#include "engine/render/3d/CPrimitiveMesh.hpp"
#include "engine/render/3d/IVelkorMesh.hpp"
#include "engine/render/3d/IVelkorRenderer3D.hpp"
#include "engine/render/BackendClasses.hpp"
#include "engine/render/IVelkorRenderer.hpp"
#include "engine/render/shader/IVelkorShader.hpp"
#include "engine/render/texture/IVelkorTexture.hpp"
#include "engine/script/CScript.hpp"
#include "engine/window/CClipboard.hpp"
#include "engine/window/CDragDrop.hpp"
#include "engine/window/CToastNotification.hpp"
#include "engine/window/IVelkorCursor.hpp"
#include "engine/window/IVelkorWindow.hpp"

namespace vlk::detail
{
	namespace
	{
		// Stores the address of MakeComponent for one pair of interface and class; nothing is
		// constructed here. The interface's own EngineSlot constant is the index, so
		// Set<IVelkorEffect, CEffect> writes the entry at IVelkorEffect::EngineSlot, and a second
		// write to the same slot would replace the first.
		template <class Interface, class Component>
		void Set(VelkorEngine::FactoryTable& table)
		{
			table[Interface::EngineSlot] = &MakeComponent<Interface, Component>;
		}
	}

	// Starts from an empty table, enters the classes that are the same for every back end through
	// Set, and copies the ready factories of the others from the row. Each write goes to the slot
	// its interface names, so the order of the lines does not change the result as long as the
	// slots differ.
	VelkorEngine::FactoryTable MakeFactoryTable(const uint8 rendererOption)
	{
		// The option is used only for this lookup; the back-end factories below then all come from
		// the same row and cannot be mixed between two options.
		const BackendRow& row = FindBackendRow(rendererOption);

		// The braces value-initialise the table, so a slot without a line below holds an empty
		// entry instead of an indeterminate one.
		VelkorEngine::FactoryTable table{};
		Set<IVelkorAddon, CAddon>(table);
		Set<IVelkorScript, CScript>(table);
		// One class serves every back end, because it builds plain vertices and triangles and
		// hands them to whatever fills the Renderer2D slot.
		Set<IVelkorTrailRenderer, CTrailRenderer>(table);
		Set<IVelkorEffect, CEffect>(table);
		Set<IVelkorAsset, CAsset>(table);
		Set<IVelkorPrimitiveMesh, CPrimitiveMesh>(table);
		Set<IVelkorPrint, CPrint>(table);
		Set<IVelkorGUI, CGUI>(table);
		table[IVelkorFont::EngineSlot] = row.font;
		Set<IVelkorModel, CModel>(table);
		Set<IVelkorScreenCapture, CScreenCapture>(table);
		// The components pointer is followed without a check, here and for the other slots that
		// use it, so a row must have it set.
		table[IVelkorRenderer3D::EngineSlot] = row.components->renderer3D;
		table[IVelkorRenderer2D::EngineSlot] = row.components->renderer2D;
		table[IVelkorMesh::EngineSlot] = row.components->mesh;
		// The shader factory sits behind a pointer of its own in the row, which must be set as
		// well.
		table[IVelkorShader::EngineSlot] = row.shader->shader;
		table[IVelkorTexture::EngineSlot] = row.components->texture;
		table[IVelkorRenderer::EngineSlot] = row.components->renderer;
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
		table[IVelkorCursor::EngineSlot] = row.cursor;
		Set<IVelkorConsole, CConsole>(table);
		Set<IVelkorScene, CScene>(table);
		Set<IVelkorImageEncoder, CImageEncoder>(table);
		Set<IVelkorImageDecoder, CImageDecoder>(table);
		table[IVelkorWindow::EngineSlot] = row.window;
		Set<IVelkorUserAction, CUserAction>(table);
		Set<IVelkorAssetMonitor, CAssetMonitor>(table);
		Set<IVelkorProfiler, CProfiler>(table);
		Set<IVelkorResource, CResource>(table);
		// InitializeEngine casts the component in this slot to CSystem with static_cast to reach
		// init2, so the class entered here must be CSystem or derive from it; another class would
		// make that cast undefined behaviour.
		Set<IVelkorSystem, CSystem>(table);
		// WriteEngineLog looks this slot up for every line and drops the line from the log when
		// the slot is empty.
		Set<IVelkorLogger, CLogger>(table);
		Set<IVelkorLicenseManager, CLicenseManager>(table);
		Set<IVelkorEmpty, CEmpty>(table);
		return table;
	}
}
