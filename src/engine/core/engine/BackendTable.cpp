/*
 * Maps the renderer option of the executable to the factories and traits the engine is built from.
 * Rows is a constant table indexed by that option; BuildBackendRow looks up the executable's own
 * row, and the small queries below it read single fields from there. FindBackendTraits goes the
 * other way, from a renderer kind to a row that reports it. ConnectBackends walks the back ends
 * themselves and not the rows, so it does not depend on the option.
 */
#include "engine/core/engine/BackendTable.hpp"
#include <new>
#include "engine/core/engine/EngineOption.hpp"
#include "engine/font/CFont.hpp"
#include "engine/font/CFont_Headless.hpp"
#include "engine/render/BackendChoice.hpp"
#include "engine/render/BackendClasses.hpp"
#include "engine/render/shader/ConstantBufferBase.hpp"
#include "engine/window/CCursor.hpp"
#include "engine/window/CCursor_Null.hpp"
#include "engine/window/CWindow.hpp"
#include "engine/window/CWindow_Null.hpp"

namespace vlk::detail
{
	namespace
	{
		// Both the index of the catch-all row and the number of rows before it, which belong to
		// the option values 0 to 3.
		constexpr std::size_t OtherRow = 4;

		/// Indexed by the renderer option, the last row for every value past the enum's. On this platform
		/// PlatformDefault is OpenGL; Direct3D 11 draws through its layer over OpenGL, so its window has the GL
		/// attributes too, and its renderer starts its device stage as a task.
		constinit const std::array<BackendRow, OtherRow + 1> Rows{
			// PlatformDefault
			BackendRow{
				.components = &OpenGLBackendClasses,
				.shader = &OpenGLBackendClasses,
				.constantBuffers = &OpenGLBackendClasses,
				.font = &MakeComponent<IVelkorFont, CFont>,
				.cursor = &MakeComponent<IVelkorCursor, CCursor>,
				.window = &MakeComponent<IVelkorWindow, CWindow>,
				.windowGLAttributes = true,
				.rendererStartsAsTask = false,
				.traits = BackendTraits{ .rendererKind = RendererKind::OpenGL,
					.refreshesGlyphAtlasOnCaching = false,
					.drawsPixels = true },
			},
			// Headless
			BackendRow{
				.components = &HeadlessBackendClasses,
				.shader = &HeadlessBackendClasses,
				.constantBuffers = &HeadlessBackendClasses,
				.font = &MakeComponent<IVelkorFont, CFont_Headless>,
				.cursor = &MakeComponent<IVelkorCursor, CCursor_Null>,
				.window = &MakeComponent<IVelkorWindow, CWindow_Null>,
				.windowGLAttributes = false,
				.rendererStartsAsTask = false,
				.traits = BackendTraits{ .rendererKind = RendererKind::Headless,
					.refreshesGlyphAtlasOnCaching = false,
					.drawsPixels = false },
			},
			// OpenGL
			BackendRow{
				.components = &OpenGLBackendClasses,
				.shader = &OpenGLBackendClasses,
				.constantBuffers = &OpenGLBackendClasses,
				.font = &MakeComponent<IVelkorFont, CFont>,
				.cursor = &MakeComponent<IVelkorCursor, CCursor>,
				.window = &MakeComponent<IVelkorWindow, CWindow>,
				.windowGLAttributes = true,
				.rendererStartsAsTask = false,
				.traits = BackendTraits{ .rendererKind = RendererKind::OpenGL,
					.refreshesGlyphAtlasOnCaching = false,
					.drawsPixels = true },
			},
			// Direct3D11
			BackendRow{
				.components = &Direct3D11BackendClasses,
				.shader = &Direct3D11BackendClasses,
				.constantBuffers = &Direct3D11BackendClasses,
				.font = &MakeComponent<IVelkorFont, CFont>,
				.cursor = &MakeComponent<IVelkorCursor, CCursor>,
				.window = &MakeComponent<IVelkorWindow, CWindow>,
				.windowGLAttributes = true,
				.rendererStartsAsTask = true,
				.traits = BackendTraits{ .rendererKind = RendererKind::Direct3D11,
					.refreshesGlyphAtlasOnCaching = true,
					.drawsPixels = true },
			},
			// any other value
			BackendRow{
				.components = &OpenGLBackendClasses,
				.shader = &HeadlessBackendClasses,
				.constantBuffers = &HeadlessBackendClasses,
				.font = &MakeComponent<IVelkorFont, CFont>,
				.cursor = &MakeComponent<IVelkorCursor, CCursor>,
				.window = &MakeComponent<IVelkorWindow, CWindow>,
				.windowGLAttributes = false,
				.rendererStartsAsTask = false,
				.traits = BackendTraits{ .rendererKind = RendererKind::OpenGL,
					.refreshesGlyphAtlasOnCaching = false,
					.drawsPixels = true },
			},
		};

		// Holds as 3 + 1 = 4 while Direct3D11 is the last enum value. A value added after it needs
		// a row before the catch-all one, a larger OtherRow, and this check moved to the new last
		// value.
		static_assert(static_cast<std::size_t>(EngineOption::Renderer::Direct3D11) + 1 == OtherRow,
			"a row per EngineOption::Renderer value");
		// PlatformDefault is left out because it has no kind of its own: its row reports OpenGL,
		// so option 0 comes back as kind byte 2.
		static_assert(
			(RendererKindByte(RendererKind::Headless) == static_cast<uint8>(EngineOption::Renderer::Headless)) &&
				(RendererKindByte(RendererKind::OpenGL) == static_cast<uint8>(EngineOption::Renderer::OpenGL)) &&
				(RendererKindByte(RendererKind::Direct3D11) == static_cast<uint8>(EngineOption::Renderer::Direct3D11)),
			"a back end reports the kind of the renderer option that selects it");
	}

	const BackendRow& FindBackendRow(const uint8 rendererOption) noexcept
	{
		// Clamping keeps the index in range for every uint8: 3 gives the Direct3D11 row, while 4
		// and 255 both give the last one.
		return Rows[(rendererOption < OtherRow) ? rendererOption : OtherRow];
	}

	const BackendRow& BuildBackendRow() noexcept
	{
		return FindBackendRow(BuildRendererOption);
	}

	void ConnectBackends(const VelkorEngine::FactoryTable& factories,
		const std::array<IVelkorComponent*, VelkorEngine::ComponentCount>& components)
	{
		// One row can draw on two sets, as the catch-all row does with OpenGL components and
		// headless shaders. Each set therefore gets the full tables and has to pick out what its
		// own factories made.
		for (const BackendClasses* classes :
			{ &OpenGLBackendClasses, &HeadlessBackendClasses, &Direct3D11BackendClasses })
		{
			// The hook is optional; a set without one is passed over.
			if (classes->connect)
			{
				classes->connect(factories, components);
			}
		}
	}

	std::shared_ptr<IConstantBufferDetail> CreateConstantBufferDetail(const std::size_t size)
	{
		// Chosen by the build option alone, so it needs no engine object. On the catch-all row
		// this is the headless detail, matching that row's shader class.
		return BuildBackendRow().constantBuffers->makeConstantBufferDetail(size);
	}

	bool WindowNeedsGLAttributes() noexcept
	{
		// False for Headless and for the catch-all row, true for the other three.
		return BuildBackendRow().windowGLAttributes;
	}

	const BackendTraits& BuildBackendTraits() noexcept
	{
		return BuildBackendRow().traits;
	}

	const BackendTraits& FindBackendTraits(const RendererKind rendererKind) noexcept
	{
		// The first match wins: OpenGL is found in row 0, ahead of rows 2 and 4, which carry the
		// same traits.
		for (const BackendRow& row : Rows)
		{
			if (row.traits.rendererKind == rendererKind)
			{
				return row.traits;
			}
		}
		// Reached for a kind that no row reports; the caller then gets OpenGL traits.
		return Rows[OtherRow].traits;
	}
}
