// velkor: internal
#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <span>

namespace vlk
{
	class IConstantBufferDetail;
	class IVelkorComponent;
}

namespace vlk::detail
{
	/// The classes one back end puts in the renderer's component slots, as factories, and the parts it makes for
	/// neutral code. Each back end's folder defines its own set; the engine's back-end table picks from them, so
	/// nothing outside a back end's folder names its classes.
	struct BackendClasses
	{
		using Factory = IVelkorComponent* (*)();

		Factory renderer3D = nullptr;

		Factory renderer2D = nullptr;

		Factory mesh = nullptr;

		Factory shader = nullptr;

		Factory texture = nullptr;

		Factory renderer = nullptr;

		/// A constant-buffer detail for a buffer of that many bytes; allocation failure throws.
		std::shared_ptr<IConstantBufferDetail> (*makeConstantBufferDetail)(std::size_t size) = nullptr;

		/// Runs once every slot is filled, before any component's init: links the components that this set's
		/// factories made (told apart by the factory of their slot) with each other. Null when they need nothing.
		void (*connect)(std::span<const Factory> factories, std::span<IVelkorComponent* const> components) = nullptr;
	};

	/// A component of class `Component` stored in the slot of interface `Interface`; null when the allocation fails.
	/// A constructor that throws frees the storage before the exception leaves.
	template <class Interface, class Component>
	IVelkorComponent* MakeComponent()
	{
		return static_cast<Interface*>(new (std::nothrow) Component);
	}

	extern const BackendClasses OpenGLBackendClasses;

	extern const BackendClasses HeadlessBackendClasses;

	extern const BackendClasses Direct3D11BackendClasses;
}
