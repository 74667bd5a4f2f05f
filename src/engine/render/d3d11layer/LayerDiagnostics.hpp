// velkor: internal
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>
#include "engine/render/d3d11layer/D3D11Types.hpp"

struct SDL_Window;

namespace vlk::d3d11layer
{
	/// What one adapter answers (its description and interfaces) and how device creation on it behaves: the GL
	/// adapter's own profile, or one row of a simulated machine's adapter table.
	struct AdapterProfile
	{
		std::u16string description;

		UINT vendorId = 0;

		UINT deviceId = 0;

		UINT subSysId = 0;

		UINT revision = 0;

		SIZE_T dedicatedVideoMemory = 0;

		SIZE_T dedicatedSystemMemory = 0;

		SIZE_T sharedSystemMemory = 0;

		LUID luid;

		bool software = false;

		/// Whether the adapter answers IDXGIAdapter2 (and its GetDesc2).
		bool answersAdapter2 = true;

		/// D3D11CreateDevice on this adapter fails.
		bool failingProbe = false;

		/// D3D11CreateDevice on this adapter answers this level whatever was asked (a runtime that misreports);
		/// 0 answers as the GL device does.
		D3D_FEATURE_LEVEL answeredLevel = static_cast<D3D_FEATURE_LEVEL>(0);
	};

	/// The layer's diagnostic controls: a simulated machine (its adapter table), simulated driver faults, a trace of
	/// the calls the layer serves and the present pacer's clock. They let a program check how it copes with adapters
	/// and failures this machine does not have, and see which calls reach the device. Compiled in and inert until
	/// set; set them before the calls they steer, from the thread that makes those calls.
	struct LayerDiagnostics
	{
		/// Replaces the one GL adapter with these when set (`useAdapterTable`).
		bool useAdapterTable = false;

		std::vector<AdapterProfile> adapters;

		/// D3D11CreateDevice answers E_INVALIDARG for a level list that holds 12_0 or 12_1.
		bool rejectLevels12 = false;

		/// CheckMultisampleQualityLevels answers 0 levels for this format.
		DXGI_FORMAT refusedMultisampleFormat = DXGI_FORMAT_UNKNOWN;

		/// Create* calls of textures and buffers fail with E_OUTOFMEMORY.
		bool failCreate = false;

		/// The factory answers no IDXGIFactory5, as on a system before it.
		bool refuseFactory5 = false;

		/// CreateSwapChainForHwnd fails with DXGI_ERROR_UNSUPPORTED.
		bool failSwapChain = false;

		/// Map fails with E_OUTOFMEMORY.
		bool failMap = false;

		/// Staging textures report their copies as still running: Map with D3D11_MAP_FLAG_DO_NOT_WAIT answers
		/// DXGI_ERROR_WAS_STILL_DRAWING.
		bool busyStaging = false;

		/// The next Present answers this (DXGI_ERROR_DEVICE_RESET or DXGI_ERROR_DEVICE_REMOVED) instead of
		/// presenting; 0 leaves Present alone.
		HRESULT nextPresentResult = 0;

		/// A window (made for OpenGL) that the context is made on at the first call that needs it, for programs
		/// that make no swap chain.
		SDL_Window* attachedWindow = nullptr;

		/// The present pacer's clock (seconds) and sleep; empty for the steady clock and the thread's sleep. Read
		/// when a swap chain is made.
		std::function<double()> pacerClock;

		std::function<void(double)> pacerSleep;

		/// Every call the layer serves appends a line (method and the arguments that matter) to `trace`.
		bool traceCalls = false;

		std::vector<std::string> trace;
	};

	/// A plain global (made first of all static objects), so that the check every call makes is one load.
	extern LayerDiagnostics g_layerDiagnostics;

	/// The process's diagnostic controls.
	[[nodiscard]] inline LayerDiagnostics& Diagnostics() noexcept
	{
		return g_layerDiagnostics;
	}

	/// Puts every control back to inert.
	void ResetDiagnostics();

	/// Whether calls are traced; callers build their line only then.
	[[nodiscard]] inline bool Tracing() noexcept
	{
		return Diagnostics().traceCalls;
	}

	/// Appends `line` to the trace when tracing.
	void TraceCall(std::string line);

	/// The same, out of line, so that an untraced call pays only for the check.
	[[gnu::cold]] void TraceCall(const char* line);

	/// Appends "method n1 n2 ..." (the numbers in decimal) to the trace when tracing.
	[[gnu::cold]] void TraceNumberLine(const char* method, std::initializer_list<long long> numbers);

	template <class... Numbers>
	void TraceNumbers(const char* method, const Numbers... numbers)
	{
		TraceNumberLine(method, { static_cast<long long>(numbers)... });
	}
}
