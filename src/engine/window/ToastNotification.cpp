/*
 * Forwards each toast call to the engine's toast component, which is looked up again on every
 * call, so no pointer is kept here. When the lookup gives null, queries return a neutral value and
 * Hide and ClearAll do nothing.
 */
#include "engine/window/ToastNotification.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/window/IVelkorToastNotification.hpp"

namespace vlk::ToastNotification
{
	namespace
	{
		[[nodiscard]] IVelkorToastNotification* Component() noexcept
		{
			return detail::EngineComponent<IVelkorToastNotification>();
		}
	}

	bool IsAvailable()
	{
		IVelkorToastNotification* toasts = Component();
		return toasts && toasts->isAvailable();
	}

	int64 Show(const ToastItem& item)
	{
		IVelkorToastNotification* toasts = Component();
		return toasts ? toasts->show(item) : -1;
	}

	ToastState GetState(const int64 id)
	{
		IVelkorToastNotification* toasts = Component();
		return toasts ? toasts->getState(id) : ToastState::None;
	}

	Optional<uint32> GetAction(const int64 id)
	{
		IVelkorToastNotification* toasts = Component();
		// An empty result also covers a missing component, so it does not by itself prove a click
		// on the body.
		return toasts ? toasts->getAction(id) : std::nullopt;
	}

	void Hide(const int64 id)
	{
		if (IVelkorToastNotification* toasts = Component())
		{
			toasts->hide(id);
		}
	}

	void ClearAll()
	{
		if (IVelkorToastNotification* toasts = Component())
		{
			toasts->clearAll();
		}
	}
}
