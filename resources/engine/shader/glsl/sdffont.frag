#version 410

// Signed-distance-field glyphs (distance in alpha).

layout(location = 0) in vec4 Color;
layout(location = 1) in vec2 UV;

layout(location = 0) out vec4 FragColor;

uniform sampler2D Texture0;

layout(std140) uniform PSConstants2D
{
	vec4 g_colorAdd;
	vec4 g_sdfParam;
	vec4 g_sdfOutlineColor;
	vec4 g_sdfShadowColor;
	vec4 g_internal;
};

// Coverage of a signed distance, one pixel wide; a flat distance gives 0, 0.5 or 1, never NaN.
float Coverage(float e)
{
	return clamp(e / max(fwidth(e), 1e-6) + 0.5, 0.0, 1.0);
}

void main()
{
	float d = texture(Texture0, UV).a;
	float text = Coverage(d - 0.5);
	FragColor = vec4(Color.rgb, Color.a * text) + g_colorAdd;
}
