#version 410

// Round-dotted lines: UV.x runs along the line (a period of 2), UV.y across it.

layout(location = 0) in vec4 Color;
layout(location = 1) in vec2 UV;

layout(location = 0) out vec4 FragColor;

layout(std140) uniform PSConstants2D
{
	vec4 g_colorAdd;
	vec4 g_sdfParam;
	vec4 g_sdfOutlineColor;
	vec4 g_sdfShadowColor;
	vec4 g_internal;
};

void main()
{
	float x = abs(1.0 - mod(UV.x, 2.0)) * 2.0;
	float dist = (x * x + UV.y * UV.y) * 0.5;
	// smoothstep is undefined for equal edges, so the lower edge never reaches 0.5.
	float coverage = 1.0 - smoothstep(0.5 - max(fwidth(dist), 1e-6), 0.5, dist);
	FragColor = vec4(Color.rgb, Color.a * coverage) + g_colorAdd;
}
