// Device creation for the Direct3D 11 back end: the adapter listing with its probes and the adapter cache, the policy
// that picks an adapter, and the roads from the chosen hardware adapter to WARP to the reference rasteriser. The
// device holder binds "d3d11.dll" and "dxgi.dll" (the layer serves both) when `CRenderer_D3D11::init` makes it on the
// engine thread, and `createDevice` runs once, from `init2` on the start-up task.
#include "engine/render/d3d11/D3D11Device.hpp"
#include <span>
#include "engine/core/DLL.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/render/d3d11layer/D3D11Modules.hpp"

using namespace vlk::d3d11layer;

namespace vlk
{
	namespace
	{
		using CreateDXGIFactory1Function = HRESULT (*)(REFIID, void**);

		constexpr D3D_FEATURE_LEVEL ProbeLevels[] = { D3D_FEATURE_LEVEL_12_1, D3D_FEATURE_LEVEL_12_0,
			D3D_FEATURE_LEVEL_11_1, D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1, D3D_FEATURE_LEVEL_10_0 };

		constexpr D3D_FEATURE_LEVEL WARPLevels[] = { D3D_FEATURE_LEVEL_12_1, D3D_FEATURE_LEVEL_12_0,
			D3D_FEATURE_LEVEL_11_1, D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1 };

		constexpr D3D_FEATURE_LEVEL ReferenceLevels[] = { D3D_FEATURE_LEVEL_11_1, D3D_FEATURE_LEVEL_11_0,
			D3D_FEATURE_LEVEL_10_1 };

		/// Calls `createDevice` with `levels`, then, while it answers E_INVALIDARG, with the list that starts at
		/// 11_1, then at 11_0 (a runtime that does not know the 12_x or 11_1 levels refuses lists naming them).
		[[nodiscard]] HRESULT CreateWithShorterLists(const detail::D3D11CreateDeviceFunction createDevice,
			IDXGIAdapter* adapter, const D3D_DRIVER_TYPE type, const UINT flags,
			const std::span<const D3D_FEATURE_LEVEL> levels, ID3D11Device** device, D3D_FEATURE_LEVEL* level,
			ID3D11DeviceContext** context)
		{
			std::span<const D3D_FEATURE_LEVEL> list = levels;
			HRESULT result = E_INVALIDARG;
			for (const D3D_FEATURE_LEVEL first :
				{ D3D_FEATURE_LEVEL_12_1, D3D_FEATURE_LEVEL_11_1, D3D_FEATURE_LEVEL_11_0 })
			{
				while (!list.empty() && list.front() > first)
				{
					list = list.subspan(1);
				}
				if (list.empty() || list.front() != first)
				{
					continue;
				}
				result = createDevice(adapter, type, nullptr, flags, list.data(), static_cast<UINT>(list.size()),
					D3D11_SDK_VERSION, device, level, context);
				if (result != E_INVALIDARG)
				{
					break;
				}
			}
			return result;
		}

		/// The level a software driver type gives (10_1 when the query fails).
		[[nodiscard]] D3D_FEATURE_LEVEL QueryLevel(const detail::D3D11CreateDeviceFunction createDevice,
			const D3D_DRIVER_TYPE type, const std::span<const D3D_FEATURE_LEVEL> levels)
		{
			ComPtr<ID3D11Device> device;
			D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_10_1;
			if (FAILED(CreateWithShorterLists(
					createDevice, nullptr, type, 0, levels, device.GetAddressOf(), &level, nullptr)))
			{
				return D3D_FEATURE_LEVEL_10_1;
			}
			return level;
		}

		/// The WARP or reference road of device creation.
		[[nodiscard]] std::optional<detail::CreatedD3D11Device> CreateSoftwareDevice(
			const detail::D3D11CreateDeviceFunction createDevice, const D3D_DRIVER_TYPE type, const UINT flags)
		{
			const bool warp = (type == D3D_DRIVER_TYPE_WARP);
			const D3D_FEATURE_LEVEL level =
				warp ? QueryLevel(createDevice, type, WARPLevels) : QueryLevel(createDevice, type, ReferenceLevels);
			WriteEngineLog(LogSeverity::Info,
				warp ? U"ℹ️ [D3D_DRIVER_TYPE_WARP] supports {}" : U"ℹ️ [D3D_DRIVER_TYPE_REFERENCE] supports {}",
				detail::FeatureLevelName(level));
			detail::CreatedD3D11Device created;
			D3D_FEATURE_LEVEL obtained = level;
			if (FAILED(createDevice(nullptr, type, nullptr, flags, &level, 1, D3D11_SDK_VERSION,
					created.device.GetAddressOf(), &obtained, created.context.GetAddressOf())))
			{
				return std::nullopt;
			}
			created.driverType = type;
			created.featureLevel = obtained;
			created.d3d11_1 = (obtained >= D3D_FEATURE_LEVEL_11_1);
			WriteEngineLog(LogSeverity::Info,
				warp ? U"✅ D3D11 device created. Driver type: WARP ({0})"
					 : U"✅ D3D11 device created. Driver type: Reference ({0})",
				detail::FeatureLevelName(obtained));
			return created;
		}

		/// The adapter the policy takes; none for the software roads.
		[[nodiscard]] std::optional<size_t> ChooseAdapter(const Array<D3D11Adapter>& adapters, const uint8 choice)
		{
			if (choice == static_cast<uint8>(EngineOption::AdapterChoice::MostVideoMemory))
			{
				size_t best = 0;
				for (size_t i = 1; i < adapters.size(); ++i)
				{
					if (adapters[i].desc.DedicatedVideoMemory > adapters[best].desc.DedicatedVideoMemory)
					{
						best = i;
					}
				}
				return best;
			}
			if (choice == static_cast<uint8>(EngineOption::AdapterChoice::IntelFirst))
			{
				for (size_t i = 0; i < adapters.size(); ++i)
				{
					if (adapters[i].vendor == AdapterVendor::Intel)
					{
						return i;
					}
				}
				return adapters.size() - 1;
			}
			return std::nullopt;
		}
	}

	namespace detail
	{
		bool GetHardwareDevice(
			const D3D11CreateDeviceFunction createDevice, D3D11Adapter& adapter, const int32 minimumLevel)
		{
			ComPtr<ID3D11Device> device;
			ComPtr<ID3D11DeviceContext> context;
			D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_9_1;
			if (FAILED(CreateWithShorterLists(createDevice, adapter.adapter.Get(), D3D_DRIVER_TYPE_UNKNOWN, 0,
					ProbeLevels, device.GetAddressOf(), &level, context.GetAddressOf())))
			{
				WriteEngineLog(LogSeverity::Fail, U"❌ - D3D11CreateDevice() failed");
				return false;
			}
			adapter.maxLevel = level;
			if (adapter.maxLevel < minimumLevel)
			{
				WriteEngineLog(LogSeverity::Fail,
					U"❌ - adapter.maxLevel ({}) does not meet minimumFeatureLevel requirments ({})",
					FeatureLevelName(adapter.maxLevel), FeatureLevelName(minimumLevel));
				return false;
			}
			adapter.selectedLevel = adapter.maxLevel;
			D3D11_FEATURE_DATA_D3D10_X_HARDWARE_OPTIONS options;
			if (device &&
				SUCCEEDED(
					device->CheckFeatureSupport(D3D11_FEATURE_D3D10_X_HARDWARE_OPTIONS, &options, sizeof(options))))
			{
				adapter.computeShadersOn4x =
					(options.ComputeShaders_Plus_RawAndStructuredBuffers_Via_Shader_4_x != FALSE);
			}
			WriteEngineLog(LogSeverity::Info, U"ℹ️ - [D3D_DRIVER_TYPE_HARDWARE] selected: {} (max: {})",
				FeatureLevelName(adapter.selectedLevel), FeatureLevelName(adapter.maxLevel));
			return true;
		}

		// The roads in order: the adapter the policy picks, at the level its probe selected (should that adapter
		// refuse, the default hardware adapter at that level), then WARP, then the reference rasteriser. The WARP and
		// Reference policies start at their own road; with no adapter listed, every policy starts at WARP. Only the
		// most-memory policy writes the adapter cache, and only when a hardware road gave the device.
		std::optional<CreatedD3D11Device> CreateDevice(const D3D11CreateDeviceFunction createDevice,
			const Array<D3D11Adapter>& adapters, const uint8 choice, const UINT flags)
		{
			const bool warp = (choice == static_cast<uint8>(EngineOption::AdapterChoice::WARP));
			std::optional<size_t> target;
			if (adapters.empty())
			{
				WriteEngineLog(LogSeverity::Warning, U"ℹ️ Adapter not found. Fallback to WARP");
			}
			else
			{
				target = ChooseAdapter(adapters, choice);
			}
			const bool hardwareChoice = (adapters.empty() || target || warp);
			if (target)
			{
				const D3D11Adapter& adapter = adapters[*target];
				WriteEngineLog(LogSeverity::Info, U"ℹ️ targetAdapterIndex: {} ({})", *target, adapter.name);
				CreatedD3D11Device created;
				auto level = static_cast<D3D_FEATURE_LEVEL>(adapter.selectedLevel);
				D3D_FEATURE_LEVEL obtained = level;
				bool made =
					SUCCEEDED(createDevice(adapter.adapter.Get(), D3D_DRIVER_TYPE_UNKNOWN, nullptr, flags, &level, 1,
						D3D11_SDK_VERSION, created.device.GetAddressOf(), &obtained, created.context.GetAddressOf()));
				created.adapterIndex = *target;
				created.d3d11_1 = adapter.supportsD3D11_1;
				if (!made)
				{
					made = SUCCEEDED(createDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, flags, &level, 1,
						D3D11_SDK_VERSION, created.device.ReleaseAndGetAddressOf(), &obtained,
						created.context.ReleaseAndGetAddressOf()));
					created.d3d11_1 = (obtained >= D3D_FEATURE_LEVEL_11_1);
				}
				if (made)
				{
					created.driverType = D3D_DRIVER_TYPE_HARDWARE;
					created.featureLevel = obtained;
					WriteEngineLog(LogSeverity::Info, U"✅ D3D11 device created. Driver type: Hardware ({0}) ({1})",
						adapter.name, FeatureLevelName(obtained));
					if (choice == static_cast<uint8>(EngineOption::AdapterChoice::MostVideoMemory))
					{
						WriteAdapterCache(adapter);
					}
					return created;
				}
				WriteEngineLog(LogSeverity::Warning, U"ℹ️ Failed to create device from hardware. Fallback to WARP");
			}
			if (hardwareChoice)
			{
				if (std::optional<CreatedD3D11Device> created =
						CreateSoftwareDevice(createDevice, D3D_DRIVER_TYPE_WARP, flags))
				{
					return created;
				}
				WriteEngineLog(
					LogSeverity::Warning, U"ℹ️ Failed to create WARP driver. Fallback to the reference driver");
			}
			return CreateSoftwareDevice(createDevice, D3D_DRIVER_TYPE_REFERENCE, flags);
		}
	}

	D3D11Device::D3D11Device()
	{
		// The layer stands in for the two system libraries; it must be registered before they are loaded.
		d3d11layer::RegisterModules();
		LibraryHandle d3d11 = DLL::LoadSystemLibrary(U"d3d11.dll");
		m_createDevice = DLL::GetFunction<detail::D3D11CreateDeviceFunction>(d3d11, "D3D11CreateDevice");
		LibraryHandle dxgi = DLL::LoadSystemLibrary(U"dxgi.dll");
		const auto createFactory = DLL::GetFunction<CreateDXGIFactory1Function>(dxgi, "CreateDXGIFactory1");
		if (FAILED(createFactory(IID_IDXGIFactory2, reinterpret_cast<void**>(m_factory.GetAddressOf()))))
		{
			throw EngineError{ U"CreateDXGIFactory1() failed" };
		}
		if (SUCCEEDED(createFactory(IID_IDXGIFactory5, reinterpret_cast<void**>(m_factory5.GetAddressOf()))))
		{
			WriteEngineLog(LogSeverity::Info, U"ℹ️ DXGIFactory5 is available");
		}
	}

	D3D11Device::~D3D11Device()
	{
		m_bindings.setContext(nullptr);
		m_context.Reset();
		m_device.Reset();
		m_adapters.clear();
		m_factory5.Reset();
		m_factory.Reset();
	}

	// Lists the adapters DXGI offers, in its order, without the software adapter (WARP has a road of its own) and
	// without those whose probe makes no device of level 10_0 or better. The probe makes a device on each adapter; with
	// the record of the adapter that gave the device last time, the listing ends at that adapter and takes its levels
	// from the record, so that a start on the same machine probes neither it nor the adapters after it.
	void D3D11Device::listAdapters(const CachedAdapterInfo* record)
	{
		m_adapters.clear();
		for (UINT i = 0;; ++i)
		{
			ComPtr<IDXGIAdapter> adapter;
			if (FAILED(m_factory->EnumAdapters(i, adapter.GetAddressOf())))
			{
				break;
			}
			D3D11Adapter entry;
			entry.adapter = adapter;
			entry.index = i;
			if (FAILED(adapter->GetDesc(&entry.desc)))
			{
				continue;
			}
			entry.name = detail::AdapterName(entry.desc);
			entry.vendor = detail::AdapterVendorOf(entry.desc.VendorId);
			if (record && record->matches(entry.desc))
			{
				WriteEngineLog(LogSeverity::Info, U"ℹ️ Cached adapter info found");
				entry.maxLevel = record->maxLevel;
				entry.selectedLevel = record->selectedLevel;
				entry.supportsD3D11_1 = record->supportsD3D11_1;
				entry.computeShadersOn4x = record->computeShadersOn4x;
				WriteEngineLog(LogSeverity::Info, U"ℹ️ IDXGIAdapter [{}]: {} (supports Direct3D 11.{} runtime)", i,
					detail::AdapterDescriptionLine(entry), (entry.supportsD3D11_1 ? 1 : 0));
				m_adapters.push_back(std::move(entry));
				return;
			}
			ComPtr<IDXGIAdapter2> adapter2;
			DXGI_ADAPTER_DESC2 desc2;
			const bool answers2 = SUCCEEDED(adapter.As(&adapter2)) && SUCCEEDED(adapter2->GetDesc2(&desc2));
			if (answers2 && (desc2.Flags & DXGI_ADAPTER_FLAG_SOFTWARE))
			{
				WriteEngineLog(
					LogSeverity::Info, U"ℹ️ IDXGIAdapter [{}] is Microsoft Basics Display Driver (skipped)", i);
				continue;
			}
			entry.supportsD3D11_1 = answers2;
			WriteEngineLog(LogSeverity::Info, U"ℹ️ IDXGIAdapter [{}]: {} (supports Direct3D 11.{} runtime)", i,
				detail::AdapterDescriptionLine(entry), (entry.supportsD3D11_1 ? 1 : 0));
			if (!detail::GetHardwareDevice(m_createDevice, entry, D3D_FEATURE_LEVEL_10_0))
			{
				WriteEngineLog(LogSeverity::Fail, U"❌ - getHardwareDevice() failed");
				continue;
			}
			m_adapters.push_back(std::move(entry));
		}
	}

	void D3D11Device::createDevice(const uint8 choice)
	{
		std::optional<CachedAdapterInfo> record;
		if (choice == static_cast<uint8>(EngineOption::AdapterChoice::MostVideoMemory))
		{
			record = detail::ReadAdapterCache();
		}
		listAdapters(record ? &*record : nullptr);
		if (!record)
		{
			WriteEngineLog(LogSeverity::Info, U"ℹ️ {} adapters available", m_adapters.size());
		}
		std::optional<detail::CreatedD3D11Device> created = detail::CreateDevice(m_createDevice, m_adapters, choice, 0);
		if (!created)
		{
			throw EngineError{ U"detail::CreateDevice() failed" };
		}
		m_adapterIndex = created->adapterIndex;
		m_driverType = created->driverType;
		m_featureLevel = created->featureLevel;
		m_d3d11_1 = created->d3d11_1;
		m_device = std::move(created->device);
		m_context = std::move(created->context);
		m_bindings.setContext(m_context.Get());
	}
}
