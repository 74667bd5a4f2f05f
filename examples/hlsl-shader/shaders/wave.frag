#version 410

// The GLSL twin of wave.hlsl, for the OpenGL back end.

layout(location = 0) in vec4 Color;
layout(location = 1) in vec2 UV;

layout(location = 0) out vec4 FragColor;

uniform sampler2D Texture0;

layout(std140) uniform Wave
{
	float g_time;
	float g_amplitude;
	vec2 g_frequency;
	vec4 g_tint;
};

void main()
{
	vec2 shift = vec2(sin(UV.y * g_frequency.y + g_time), 0.0) * g_amplitude;
	vec4 texel = texture(Texture0, UV + shift);
	FragColor = vec4(texel.rgb * g_tint.rgb, texel.a * g_tint.a) * Color;
}
