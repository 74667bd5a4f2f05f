// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/Optional.hpp"
#include "engine/core/Types.hpp"
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/window/ToastItem.hpp"

namespace vlk
{
	/// Toast notification component (engine slot 25): shows toasts and tracks what the user did with each.
	class IVelkorToastNotification : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::ToastNotification;

		virtual void init() = 0;

		/// Decided on the first call, which logs the answer once.
		[[nodiscard]] virtual bool isAvailable() = 0;

		/// The toast's id, -1 when it could not be shown.
		virtual int64 show(const ToastItem& item) = 0;

		[[nodiscard]] virtual ToastState getState(int64 id) = 0;

		/// The index of the button pressed; none when the body was clicked or nothing was pressed.
		[[nodiscard]] virtual Optional<uint32> getAction(int64 id) = 0;

		/// Closes a toast that is still shown.
		virtual void hide(int64 id) = 0;

		/// Closes every toast of this program that is still shown.
		virtual void clearAll() = 0;

		/// Any thread: what the notification server reported for the toast with internal number `number`.
		virtual void onStateChanged(uint64 number, ToastState state, Optional<uint32> action) = 0;
	};
}
