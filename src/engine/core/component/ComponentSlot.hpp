#pragma once
#include <cstddef>

namespace vlk::ComponentSlot
{
	/// The slot of each engine component in VelkorEngine, in construction order (destruction runs the same way).
	/// Each interface IVelkor<X> takes its `EngineSlot` from here; adding a component adds its line here only.
	enum : std::size_t
	{
		Addon,
		Script,
		TrailRenderer,
		Effect,
		Asset,
		PrimitiveMesh,
		Print,
		GUI,
		Font,
		Model,
		ScreenCapture,
		Renderer3D,
		Renderer2D,
		Mesh,
		Shader,
		Texture,
		Renderer,
		TextToSpeech,
		Audio,
		FFT,
		AudioEncoder,
		AudioDecoder,
		AudioCodec,
		SoundFont,
		Network,
		ToastNotification,
		DragDrop,
		Clipboard,
		TextInput,
		Pentablet,
		Gamepad,
		XInput,
		Mouse,
		Keyboard,
		Cursor,
		Console,
		Scene,
		ImageEncoder,
		ImageDecoder,
		Window,
		UserAction,
		AssetMonitor,
		Profiler,
		Resource,
		System,
		Logger,
		LicenseManager,
		Empty,

		/// The number of slots.
		Count
	};
}
