// velkor: internal
#pragma once
#include <memory>
#include "engine/audio/mixer/MixerSource.hpp"

namespace vlk
{
	struct SoundTouchFunctions;
}

namespace vlk::detail
{
	class CustomFilter;

	/// The running pitch shifter: one mono SoundTouch instance per channel at the bus's rate, primed with rate / 5
	/// zeros so that output is ready from the first block. A block SoundTouch has not filled yet starts with zeros;
	/// the shifted signal replaces the input. Without the library the samples pass unchanged.
	class CustomFilterInstance
	{
	public:
		/// `functions` null: SoundTouch is not available.
		CustomFilterInstance(const CustomFilter& parent, const SoundTouchFunctions* functions, uint32 sampleRate);

		~CustomFilterInstance();

		CustomFilterInstance(const CustomFilterInstance&) = delete;
		CustomFilterInstance& operator=(const CustomFilterInstance&) = delete;

		void filter(float* const* channels, std::size_t frames);

		/// 0 Wet (kept, not used), 1 Pitch.
		void setParameter(uint32 index, float value) noexcept;

		[[nodiscard]] float parameter(uint32 index) const noexcept { return (index < 2) ? m_parameters[index] : 0.0f; }

	private:
		const SoundTouchFunctions* m_functions;

		void* m_handles[2] = { nullptr, nullptr };

		float m_parameters[2];

		/// The pitch the instances were last set to.
		float m_appliedPitch;
	};

	/// Pitch shifting by semitones (-12 to 12) over SoundTouch: the filter object of a bus slot, which owns its
	/// running instance.
	class CustomFilter final : public IMixerFilter
	{
	public:
		enum Attribute : uint32
		{
			Wet = 0,
			Pitch = 1,
		};

		CustomFilter(const SoundTouchFunctions* functions, uint32 sampleRate, float pitch);

		~CustomFilter() override;

		/// Whether a pitch, as float, lies in -12 .. 12.
		[[nodiscard]] static bool InRange(double pitch) noexcept;

		[[nodiscard]] uint32 getParamCount() const noexcept { return 2; }

		/// "Wet", "Pitch", or null.
		[[nodiscard]] const char* getParamName(uint32 index) const noexcept;

		[[nodiscard]] float getParamMax(uint32 index) const noexcept;

		[[nodiscard]] float getParamMin(uint32 index) const noexcept;

		[[nodiscard]] float pitch() const noexcept { return m_pitch; }

		/// The object's pitch; the running instance takes it through `setAttribute`.
		void setPitch(float pitch) noexcept { m_pitch = pitch; }

		void filter(float* const* channels, std::size_t frames, uint32 sampleRate) override;

		void setAttribute(uint32 attribute, double value) override;

		[[nodiscard]] const CustomFilterInstance& instance() const noexcept { return *m_instance; }

	private:
		float m_pitch;

		std::unique_ptr<CustomFilterInstance> m_instance;
	};
}
