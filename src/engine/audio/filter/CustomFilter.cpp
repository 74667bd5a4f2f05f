// The buses' pitch shifter over SoundTouch's C interface, which the audio component loads when the library is
// there. The mixer runs `filter` on the device thread under its lock; without the library the samples pass as they
// are.
#include "engine/audio/filter/CustomFilter.hpp"
#include <algorithm>
#include <cmath>
#include "engine/audio/CAudio.hpp"

namespace vlk::detail
{
	namespace
	{
		// The library's C interface, typed here: its own header declares it without C linkage for C++ users.
		using Handle = void*;
		using CreateInstance = Handle (*)();
		using DestroyInstance = void (*)(Handle);
		using SetPitchSemiTones = void (*)(Handle, float);
		using SetChannels = void (*)(Handle, unsigned int);
		using SetSampleRate = void (*)(Handle, unsigned int);
		using PutSamples = void (*)(Handle, const float*, unsigned int);
		using ReceiveSamples = unsigned int (*)(Handle, float*, unsigned int);
		using NumSamples = unsigned int (*)(Handle);

		template <class Function>
		[[nodiscard]] Function As(void* entry) noexcept
		{
			return reinterpret_cast<Function>(entry);
		}
	}

	CustomFilterInstance::CustomFilterInstance(
		const CustomFilter& parent, const SoundTouchFunctions* functions, const uint32 sampleRate)
		: m_functions{ functions },
		  m_parameters{ 1.0f, parent.pitch() },
		  m_appliedPitch{ parent.pitch() }
	{
		if (!m_functions)
		{
			return;
		}
		// Set before any sample goes in: SoundTouch throws on samples without a rate.
		static const float zeros[1024] = {};
		for (void*& handle : m_handles)
		{
			handle = As<CreateInstance>(m_functions->createInstance)();
			if (!handle)
			{
				continue;
			}
			As<SetSampleRate>(m_functions->setSampleRate)(handle, sampleRate);
			As<SetChannels>(m_functions->setChannels)(handle, 1);
			As<SetPitchSemiTones>(m_functions->setPitchSemiTones)(handle, m_appliedPitch);
			// A fifth of a second of silence: 8820 samples at 44100.
			for (uint32 primed = 0; primed < (sampleRate / 5);)
			{
				const uint32 n = std::min<uint32>(uint32(std::size(zeros)), (sampleRate / 5) - primed);
				As<PutSamples>(m_functions->putSamples)(handle, zeros, n);
				primed += n;
			}
		}
	}

	CustomFilterInstance::~CustomFilterInstance()
	{
		for (void* handle : m_handles)
		{
			if (handle)
			{
				As<DestroyInstance>(m_functions->destroyInstance)(handle);
			}
		}
	}

	void CustomFilterInstance::setParameter(const uint32 index, const float value) noexcept
	{
		if (index < 2)
		{
			m_parameters[index] = value;
		}
	}

	void CustomFilterInstance::filter(float* const* channels, const std::size_t frames)
	{
		if (!m_functions)
		{
			return;
		}
		if (m_parameters[CustomFilter::Pitch] != m_appliedPitch)
		{
			m_appliedPitch = m_parameters[CustomFilter::Pitch];
			for (void* handle : m_handles)
			{
				if (handle)
				{
					As<SetPitchSemiTones>(m_functions->setPitchSemiTones)(handle, m_appliedPitch);
				}
			}
		}
		const auto n = unsigned(frames);
		for (std::size_t c = 0; c < 2; ++c)
		{
			void* handle = m_handles[c];
			if (!handle)
			{
				continue;
			}
			float* samples = channels[c];
			As<PutSamples>(m_functions->putSamples)(handle, samples, n);
			const unsigned ready = std::min(As<NumSamples>(m_functions->numSamples)(handle), n);
			// What SoundTouch has not made yet is silence at the block's start, never what the block held.
			std::fill(samples, samples + (n - ready), 0.0f);
			const unsigned got = As<ReceiveSamples>(m_functions->receiveSamples)(handle, samples + (n - ready), ready);
			std::fill(samples + (n - ready) + std::min(got, ready), samples + n, 0.0f);
		}
	}

	CustomFilter::CustomFilter(const SoundTouchFunctions* functions, const uint32 sampleRate, const float pitch)
		: m_pitch{ pitch },
		  m_instance{ std::make_unique<CustomFilterInstance>(*this, functions, sampleRate) }
	{}

	CustomFilter::~CustomFilter() = default;

	bool CustomFilter::InRange(const double pitch) noexcept
	{
		const auto value = float(pitch);
		return (-12.0f <= value) && (value <= 12.0f);
	}

	const char* CustomFilter::getParamName(const uint32 index) const noexcept
	{
		switch (index)
		{
		case Wet:
			return "Wet";
		case Pitch:
			return "Pitch";
		default:
			return nullptr;
		}
	}

	float CustomFilter::getParamMax(const uint32 index) const noexcept
	{
		return (index == Pitch) ? 12.0f : 0.0f;
	}

	float CustomFilter::getParamMin(const uint32 index) const noexcept
	{
		return (index == Pitch) ? -12.0f : 0.0f;
	}

	void CustomFilter::filter(float* const* channels, const std::size_t frames, uint32)
	{
		m_instance->filter(channels, frames);
	}

	void CustomFilter::setAttribute(const uint32 attribute, const double value)
	{
		if (std::isfinite(value))
		{
			m_instance->setParameter(attribute, float(value));
		}
	}
}
