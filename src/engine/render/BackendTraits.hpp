// velkor: internal
#pragma once
#include "engine/core/Types.hpp"
#include "engine/render/RendererKind.hpp"

namespace vlk::detail
{
	/// What neutral code needs to know of a back end. Each row of the engine's back-end table carries one; the
	/// lookups below are answered from that table, so that no area below the engine names a back end by number.
	struct BackendTraits
	{
		/// The renderer kind its renderer component reports (System::GetRendererType).
		RendererKind rendererKind;

		/// Glyph caching uploads a changed glyph atlas at once, measuring included, not only before a draw.
		bool refreshesGlyphAtlasOnCaching;

		/// Draws into real pixels; the headless back end only records, so filters and read-backs stop early.
		bool drawsPixels;
	};

	/// The traits of this executable's renderer option, fixed at build time; known without the engine.
	[[nodiscard]] const BackendTraits& BuildBackendTraits() noexcept;

	/// The traits of the back end whose renderer reports that kind; for a kind no back end reports, those of the
	/// table's row for unknown options.
	[[nodiscard]] const BackendTraits& FindBackendTraits(RendererKind rendererKind) noexcept;
}
