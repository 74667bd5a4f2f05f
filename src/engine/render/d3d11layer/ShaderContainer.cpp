/*
 * Turns a compiled shader's tables and GLSL text into one flat byte block and back.
 * WriteShaderContainer appends each field through Writer, and ReadShaderContainer takes them in
 * the same order through Reader, which tracks the bytes left and refuses a read that goes past
 * them. The format has no field tags or offsets, so a field added, dropped or moved on one side
 * must change on the other, with a new version number. The reader also checks slots, units and
 * enum values before it hands out a container.
 */
#include "engine/render/d3d11layer/ShaderContainer.hpp"
#include <cstring>

namespace vlk::d3d11layer
{
	namespace
	{
		constexpr char Magic[8] = { 'D', 'X', 'B', 'C', 'V', 'L', 'K', 'G' };

		class Writer
		{
		public:
			void number(const std::uint32_t value)
			{
				// Low byte first by shifting, whatever the host's byte order: 0x01020304 is
				// appended as 04 03 02 01.
				for (int shift = 0; shift < 32; shift += 8)
				{
					m_bytes.push_back(static_cast<std::uint8_t>(value >> shift));
				}
			}

			void text(const std::string& value)
			{
				number(static_cast<std::uint32_t>(value.size()));
				m_bytes.insert(m_bytes.end(), value.begin(), value.end());
			}

			void raw(const char* bytes, const std::size_t size) { m_bytes.insert(m_bytes.end(), bytes, bytes + size); }

			// Moves the bytes out, so it is the last call on a writer.
			[[nodiscard]] std::vector<std::uint8_t> take() { return std::move(m_bytes); }

		private:
			std::vector<std::uint8_t> m_bytes;
		};

		class Reader
		{
		public:
			Reader(const std::uint8_t* data, const std::size_t size) noexcept
				: m_data{ data }
				, m_left{ size }
			{}

			[[nodiscard]] bool number(std::uint32_t& value) noexcept
			{
				// On a short rest, neither `value` nor the read position changes.
				if (m_left < 4)
				{
					return false;
				}
				value = std::uint32_t{ m_data[0] } | (std::uint32_t{ m_data[1] } << 8)
					| (std::uint32_t{ m_data[2] } << 16) | (std::uint32_t{ m_data[3] } << 24);
				skip(4);
				return true;
			}

			[[nodiscard]] bool text(std::string& value)
			{
				std::uint32_t length = 0;
				// The length is compared with what is left after its own four bytes are consumed:
				// "abc" needs seven bytes in all.
				if (!number(length) || length > m_left)
				{
					return false;
				}
				value.assign(reinterpret_cast<const char*>(m_data), length);
				skip(length);
				return true;
			}

			/// A count of records of at least `minimumRecordSize` bytes each, refused when the rest cannot hold them.
			[[nodiscard]] bool count(std::uint32_t& value, const std::size_t minimumRecordSize) noexcept
			{
				// Dividing the rest avoids the overflow that multiplying the count could bring.
				// With 50 bytes left and records of at least 20, a count of 2 passes and 3 is
				// refused.
				return number(value) && (value <= m_left / minimumRecordSize);
			}

			[[nodiscard]] bool magic() noexcept
			{
				if (m_left < sizeof(Magic) || std::memcmp(m_data, Magic, sizeof(Magic)) != 0)
				{
					return false;
				}
				skip(sizeof(Magic));
				return true;
			}

			[[nodiscard]] bool atEnd() const noexcept { return (m_left == 0); }

		private:
			void skip(const std::size_t bytes) noexcept
			{
				m_data += bytes;
				m_left -= bytes;
			}

			const std::uint8_t* m_data;

			std::size_t m_left;
		};
	}

	std::vector<std::uint8_t> WriteShaderContainer(const ShaderContainer& container)
	{
		Writer writer;
		writer.raw(Magic, sizeof(Magic));
		writer.number(ShaderContainer::Version);
		writer.number(static_cast<std::uint32_t>(container.stage));
		writer.text(container.name);
		writer.number(static_cast<std::uint32_t>(container.inputs.size()));
		for (const ShaderInput& input : container.inputs)
		{
			writer.text(input.semantic);
			writer.number(input.semanticIndex);
			writer.number(input.components);
			writer.number(input.location);
			writer.number(static_cast<std::uint32_t>(input.type));
		}
		writer.number(static_cast<std::uint32_t>(container.constantBuffers.size()));
		for (const ShaderConstantBuffer& buffer : container.constantBuffers)
		{
			writer.number(buffer.slot);
			writer.text(buffer.blockName);
			writer.number(buffer.size);
		}
		writer.number(static_cast<std::uint32_t>(container.resources.size()));
		for (const ShaderResource& resource : container.resources)
		{
			writer.number(resource.slot);
			writer.number(resource.sampler);
			writer.number(resource.unit);
			writer.text(resource.samplerName);
		}
		writer.text(container.glsl);
		return writer.take();
	}

	std::optional<ShaderContainer> ReadShaderContainer(const void* data, const std::size_t size)
	{
		if (!data)
		{
			return std::nullopt;
		}
		Reader reader{ static_cast<const std::uint8_t*>(data), size };
		ShaderContainer container;
		std::uint32_t version = 0;
		std::uint32_t stage = 0;
		// The checks run left to right and stop at the first failure, so each number is tested
		// only once it has been read. The stage is bounded here because the cast below would
		// accept any number.
		if (!reader.magic() || !reader.number(version) || version < ShaderContainer::OldestVersion
			|| version > ShaderContainer::Version || !reader.number(stage) || stage > 1 || !reader.text(container.name))
		{
			return std::nullopt;
		}
		container.stage = static_cast<ShaderContainer::Stage>(stage);

		std::uint32_t count = 0;
		// An input is a text length and four numbers: 20 bytes at least.
		if (!reader.count(count, 20))
		{
			return std::nullopt;
		}
		// Allocates only after the count has been checked against the remaining bytes.
		container.inputs.resize(count);
		for (ShaderInput& input : container.inputs)
		{
			std::uint32_t type = 0;
			if (!reader.text(input.semantic) || !reader.number(input.semanticIndex) || !reader.number(input.components)
				|| !reader.number(input.location) || !reader.number(type) || input.components == 0
				|| input.components > 4 || type > static_cast<std::uint32_t>(InputType::Uint))
			{
				return std::nullopt;
			}
			input.type = static_cast<InputType>(type);
		}
		// Three numbers at least: the slot, the length of the block name and the size.
		if (!reader.count(count, 12))
		{
			return std::nullopt;
		}
		container.constantBuffers.resize(count);
		for (ShaderConstantBuffer& buffer : container.constantBuffers)
		{
			// Registers b0-b11 and t0-t7: the stages' blocks and units would overlap above them.
			if (!reader.number(buffer.slot) || buffer.slot > 11 || !reader.text(buffer.blockName)
				|| !reader.number(buffer.size))
			{
				return std::nullopt;
			}
		}
		// A resource is a texture register, a sampler register and a unit (version 2: the register alone) and a name.
		const bool pairs = (version >= 3);
		if (!reader.count(count, pairs ? 16 : 8))
		{
			return std::nullopt;
		}
		// Sized once, before the loop: `onUnit` keeps pointers to these elements, and growing the
		// vector later would leave them dangling.
		container.resources.resize(count);
		// The pair each unit holds: two names may share a unit, two pairs may not (one texture would be sampled with
		// the other's sampler).
		const ShaderResource* onUnit[UnitsPerStage] = {};
		for (ShaderResource& resource : container.resources)
		{
			// The limit of 7 also keeps a version 2 resource, whose unit is its slot, inside
			// `onUnit`.
			if (!reader.number(resource.slot) || resource.slot > 7)
			{
				return std::nullopt;
			}
			if (!pairs)
			{
				// Sampled with the sampler of its own slot, on the unit of that number.
				resource.sampler = resource.unit = resource.slot;
			}
			else if (!reader.number(resource.sampler) || (resource.sampler > 7 && resource.sampler != NoSampler)
				|| !reader.number(resource.unit) || resource.unit >= UnitsPerStage)
			{
				return std::nullopt;
			}
			// A reference to the table entry, so the assignment below records this pair for later
			// resources. If t2 with s0 holds unit 5, another t2 with s0 may share it, but t2 with
			// s1 there is refused.
			const ShaderResource*& held = onUnit[resource.unit];
			if (held && (held->slot != resource.slot || held->sampler != resource.sampler))
			{
				return std::nullopt;
			}
			held = &resource;
			if (!reader.text(resource.samplerName))
			{
				return std::nullopt;
			}
		}
		// The GLSL text must end exactly at the last byte; trailing data makes the whole container
		// invalid.
		if (!reader.text(container.glsl) || !reader.atEnd())
		{
			return std::nullopt;
		}
		return container;
	}
}
