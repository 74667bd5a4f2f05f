#pragma once
#include <cstddef>
#include "engine/core/engine/IVelkorComponent.hpp"
#include "engine/core/Types.hpp"

namespace vlk
{
	using FontID = uint64;

	/// Font component (engine slot 8): the operations the engine core and the font handles call.
	class IVelkorFont : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 8;

		virtual void init() = 0;
		virtual std::size_t getFontCount() const = 0;

		/// Deletes the font of the ID; ID 0 (the null font) and IDs the component never issued are ignored.
		virtual void release(FontID id) = 0;
	};
}
