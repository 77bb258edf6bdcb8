INSERT INTO cards (id, tolvar_id, card_type, card_sub_type, cost, power, health, color, rarity, wayrider_id, legendary, set_id, keywords, tooltips, set_icon_override, rarity_icon_override, allowed_count, visible) VALUES
('ember-bolt', 'EmberBolt', 'Sorcery', NULL, 1, 0, 0, 8, 'Base', NULL, False, 0, 'NULL', '', null, null, 3, True)
ON CONFLICT (id) DO UPDATE SET tolvar_id = EXCLUDED.tolvar_id, card_type = EXCLUDED.card_type, card_sub_type = EXCLUDED.card_sub_type, cost = EXCLUDED.cost, power = EXCLUDED.power, health = EXCLUDED.health, color = EXCLUDED.color, rarity = EXCLUDED.rarity, wayrider_id = EXCLUDED.wayrider_id, legendary = EXCLUDED.legendary, set_id = EXCLUDED.set_id, keywords = EXCLUDED.keywords, tooltips = EXCLUDED.tooltips, set_icon_override = EXCLUDED.set_icon_override, rarity_icon_override = EXCLUDED.rarity_icon_override, allowed_count = EXCLUDED.allowed_count, visible = EXCLUDED.visible;
INSERT INTO card_variations (card_id, variation_type_id) VALUES ('ember-bolt', 0) ON CONFLICT DO NOTHING;
INSERT INTO card_variations (card_id, variation_type_id) VALUES ('ember-bolt', 1) ON CONFLICT DO NOTHING;
INSERT INTO card_json_data (card_id, json_data) VALUES ('ember-bolt', '{
  "ID": "ember-bolt",
  "Name": "Ember Bolt",
  "CardType": 2,
  "SubType": [],
  "ManaCost": 1,
  "graphs": [
    {
      "graph": {
        "graphId": "ember-bolt.play",
        "trigger": "TestCardTrigger",
        "variables": [
          {
            "name": "Power",
            "type": "int",
            "value": 1
          },
          {
            "name": "Damage",
            "type": "int"
          },
          {
            "name": "Plays",
            "type": "int"
          }
        ],
        "nodes": [
          {
            "type": "Sequencer",
            "children": [
              1,
              2
            ]
          },
          {
            "type": "ConditionNode",
            "task": {
              "class": "IntAtLeast",
              "Value": {
                "$var": "Power"
              },
              "Limit": 1
            }
          },
          {
            "type": "ActionNode",
            "task": {
              "class": "ActionList",
              "actions": [
                {
                  "class": "RaiseInt",
                  "Target": {
                    "$var": "Damage"
                  },
                  "Amount": {
                    "$var": "Power"
                  }
                },
                {
                  "class": "RaiseInt",
                  "Target": {
                    "$var": "Plays"
                  },
                  "Amount": 1
                }
              ]
            }
          }
        ]
      },
      "ownerTrigger": "TestCardTrigger",
      "graphIndex": 0
    }
  ]
}') ON CONFLICT (card_id) DO UPDATE SET json_data = EXCLUDED.json_data;

INSERT INTO cards (id, tolvar_id, card_type, card_sub_type, cost, power, health, color, rarity, wayrider_id, legendary, set_id, keywords, tooltips, set_icon_override, rarity_icon_override, allowed_count, visible) VALUES
('ember-drake', 'EmberDrake', 'Creature', 'Elemental', 4, 3, 3, 8, 'Epic', NULL, False, 1, 'NULL', '', null, null, 3, True)
ON CONFLICT (id) DO UPDATE SET tolvar_id = EXCLUDED.tolvar_id, card_type = EXCLUDED.card_type, card_sub_type = EXCLUDED.card_sub_type, cost = EXCLUDED.cost, power = EXCLUDED.power, health = EXCLUDED.health, color = EXCLUDED.color, rarity = EXCLUDED.rarity, wayrider_id = EXCLUDED.wayrider_id, legendary = EXCLUDED.legendary, set_id = EXCLUDED.set_id, keywords = EXCLUDED.keywords, tooltips = EXCLUDED.tooltips, set_icon_override = EXCLUDED.set_icon_override, rarity_icon_override = EXCLUDED.rarity_icon_override, allowed_count = EXCLUDED.allowed_count, visible = EXCLUDED.visible;
INSERT INTO card_variations (card_id, variation_type_id) VALUES ('ember-drake', 0) ON CONFLICT DO NOTHING;
INSERT INTO card_variations (card_id, variation_type_id) VALUES ('ember-drake', 1) ON CONFLICT DO NOTHING;
INSERT INTO card_json_data (card_id, json_data) VALUES ('ember-drake', '{
  "ID": "ember-drake",
  "Name": "Ember Drake",
  "CardType": 0,
  "SubType": [
    11
  ],
  "ManaCost": 4,
  "Power": 3,
  "Health": 3,
  "Desc": "What the whelp becomes.",
  "graphs": []
}') ON CONFLICT (card_id) DO UPDATE SET json_data = EXCLUDED.json_data;

INSERT INTO cards (id, tolvar_id, card_type, card_sub_type, cost, power, health, color, rarity, wayrider_id, legendary, set_id, keywords, tooltips, set_icon_override, rarity_icon_override, allowed_count, visible) VALUES
('ember-hound', 'EmberHound', 'Creature', 'Elemental', 2, 2, 3, 8, 'Common', NULL, False, 1, 'NULL', '', null, null, 3, True)
ON CONFLICT (id) DO UPDATE SET tolvar_id = EXCLUDED.tolvar_id, card_type = EXCLUDED.card_type, card_sub_type = EXCLUDED.card_sub_type, cost = EXCLUDED.cost, power = EXCLUDED.power, health = EXCLUDED.health, color = EXCLUDED.color, rarity = EXCLUDED.rarity, wayrider_id = EXCLUDED.wayrider_id, legendary = EXCLUDED.legendary, set_id = EXCLUDED.set_id, keywords = EXCLUDED.keywords, tooltips = EXCLUDED.tooltips, set_icon_override = EXCLUDED.set_icon_override, rarity_icon_override = EXCLUDED.rarity_icon_override, allowed_count = EXCLUDED.allowed_count, visible = EXCLUDED.visible;
INSERT INTO card_variations (card_id, variation_type_id) VALUES ('ember-hound', 0) ON CONFLICT DO NOTHING;
INSERT INTO card_variations (card_id, variation_type_id) VALUES ('ember-hound', 1) ON CONFLICT DO NOTHING;
INSERT INTO card_json_data (card_id, json_data) VALUES ('ember-hound', '{
  "ID": "ember-hound",
  "Name": "Ember Hound",
  "CardType": 0,
  "SubType": [
    11
  ],
  "ManaCost": 2,
  "Power": 2,
  "Health": 3,
  "Desc": "It follows the smoke.",
  "graphs": []
}') ON CONFLICT (card_id) DO UPDATE SET json_data = EXCLUDED.json_data;

INSERT INTO cards (id, tolvar_id, card_type, card_sub_type, cost, power, health, color, rarity, wayrider_id, legendary, set_id, keywords, tooltips, set_icon_override, rarity_icon_override, allowed_count, visible) VALUES
('ember-land', 'EmberLand', 'Land', NULL, 0, 0, 0, 8, 'Base', NULL, False, 0, 'NULL', '', null, null, 3, True)
ON CONFLICT (id) DO UPDATE SET tolvar_id = EXCLUDED.tolvar_id, card_type = EXCLUDED.card_type, card_sub_type = EXCLUDED.card_sub_type, cost = EXCLUDED.cost, power = EXCLUDED.power, health = EXCLUDED.health, color = EXCLUDED.color, rarity = EXCLUDED.rarity, wayrider_id = EXCLUDED.wayrider_id, legendary = EXCLUDED.legendary, set_id = EXCLUDED.set_id, keywords = EXCLUDED.keywords, tooltips = EXCLUDED.tooltips, set_icon_override = EXCLUDED.set_icon_override, rarity_icon_override = EXCLUDED.rarity_icon_override, allowed_count = EXCLUDED.allowed_count, visible = EXCLUDED.visible;
INSERT INTO card_variations (card_id, variation_type_id) VALUES ('ember-land', 0) ON CONFLICT DO NOTHING;
INSERT INTO card_variations (card_id, variation_type_id) VALUES ('ember-land', 1) ON CONFLICT DO NOTHING;
INSERT INTO card_json_data (card_id, json_data) VALUES ('ember-land', '{
  "ID": "ember-land",
  "Name": "Ember Reach",
  "CardType": 4,
  "SubType": [],
  "ManaCost": 0,
  "Desc": "The hot side of the hills.",
  "graphs": []
}') ON CONFLICT (card_id) DO UPDATE SET json_data = EXCLUDED.json_data;

INSERT INTO cards (id, tolvar_id, card_type, card_sub_type, cost, power, health, color, rarity, wayrider_id, legendary, set_id, keywords, tooltips, set_icon_override, rarity_icon_override, allowed_count, visible) VALUES
('ember-spark', 'EmberSpark', 'Sorcery', NULL, 1, 0, 0, 8, 'Common', NULL, False, 0, 'NULL', '', null, null, 3, True)
ON CONFLICT (id) DO UPDATE SET tolvar_id = EXCLUDED.tolvar_id, card_type = EXCLUDED.card_type, card_sub_type = EXCLUDED.card_sub_type, cost = EXCLUDED.cost, power = EXCLUDED.power, health = EXCLUDED.health, color = EXCLUDED.color, rarity = EXCLUDED.rarity, wayrider_id = EXCLUDED.wayrider_id, legendary = EXCLUDED.legendary, set_id = EXCLUDED.set_id, keywords = EXCLUDED.keywords, tooltips = EXCLUDED.tooltips, set_icon_override = EXCLUDED.set_icon_override, rarity_icon_override = EXCLUDED.rarity_icon_override, allowed_count = EXCLUDED.allowed_count, visible = EXCLUDED.visible;
INSERT INTO card_variations (card_id, variation_type_id) VALUES ('ember-spark', 0) ON CONFLICT DO NOTHING;
INSERT INTO card_variations (card_id, variation_type_id) VALUES ('ember-spark', 1) ON CONFLICT DO NOTHING;
INSERT INTO card_json_data (card_id, json_data) VALUES ('ember-spark', '{
  "ID": "ember-spark",
  "Name": "Ember Spark",
  "CardType": 2,
  "SubType": [],
  "ManaCost": 1,
  "Desc": "Deal 1 damage.",
  "graphs": []
}') ON CONFLICT (card_id) DO UPDATE SET json_data = EXCLUDED.json_data;

INSERT INTO cards (id, tolvar_id, card_type, card_sub_type, cost, power, health, color, rarity, wayrider_id, legendary, set_id, keywords, tooltips, set_icon_override, rarity_icon_override, allowed_count, visible) VALUES
('ember-totem', 'EmberTotem', 'Artifact', NULL, 2, 0, 3, 8, 'Rare', NULL, False, 1, 'NULL', '', null, null, 3, True)
ON CONFLICT (id) DO UPDATE SET tolvar_id = EXCLUDED.tolvar_id, card_type = EXCLUDED.card_type, card_sub_type = EXCLUDED.card_sub_type, cost = EXCLUDED.cost, power = EXCLUDED.power, health = EXCLUDED.health, color = EXCLUDED.color, rarity = EXCLUDED.rarity, wayrider_id = EXCLUDED.wayrider_id, legendary = EXCLUDED.legendary, set_id = EXCLUDED.set_id, keywords = EXCLUDED.keywords, tooltips = EXCLUDED.tooltips, set_icon_override = EXCLUDED.set_icon_override, rarity_icon_override = EXCLUDED.rarity_icon_override, allowed_count = EXCLUDED.allowed_count, visible = EXCLUDED.visible;
INSERT INTO card_variations (card_id, variation_type_id) VALUES ('ember-totem', 0) ON CONFLICT DO NOTHING;
INSERT INTO card_variations (card_id, variation_type_id) VALUES ('ember-totem', 1) ON CONFLICT DO NOTHING;
INSERT INTO card_json_data (card_id, json_data) VALUES ('ember-totem', '{
  "ID": "ember-totem",
  "Name": "Ember Totem",
  "CardType": 1,
  "SubType": [],
  "ManaCost": 2,
  "Health": 3,
  "Desc": "Tap to warm your side.",
  "graphs": []
}') ON CONFLICT (card_id) DO UPDATE SET json_data = EXCLUDED.json_data;

INSERT INTO cards (id, tolvar_id, card_type, card_sub_type, cost, power, health, color, rarity, wayrider_id, legendary, set_id, keywords, tooltips, set_icon_override, rarity_icon_override, allowed_count, visible) VALUES
('ember-ward', 'EmberWard', 'Trick', NULL, 2, 0, 0, 8, 'Rare', NULL, False, 0, 'NULL', '', null, null, 3, True)
ON CONFLICT (id) DO UPDATE SET tolvar_id = EXCLUDED.tolvar_id, card_type = EXCLUDED.card_type, card_sub_type = EXCLUDED.card_sub_type, cost = EXCLUDED.cost, power = EXCLUDED.power, health = EXCLUDED.health, color = EXCLUDED.color, rarity = EXCLUDED.rarity, wayrider_id = EXCLUDED.wayrider_id, legendary = EXCLUDED.legendary, set_id = EXCLUDED.set_id, keywords = EXCLUDED.keywords, tooltips = EXCLUDED.tooltips, set_icon_override = EXCLUDED.set_icon_override, rarity_icon_override = EXCLUDED.rarity_icon_override, allowed_count = EXCLUDED.allowed_count, visible = EXCLUDED.visible;
INSERT INTO card_variations (card_id, variation_type_id) VALUES ('ember-ward', 0) ON CONFLICT DO NOTHING;
INSERT INTO card_variations (card_id, variation_type_id) VALUES ('ember-ward', 1) ON CONFLICT DO NOTHING;
INSERT INTO card_json_data (card_id, json_data) VALUES ('ember-ward', '{
  "ID": "ember-ward",
  "Name": "Ember Ward",
  "CardType": 3,
  "SubType": [],
  "ManaCost": 2,
  "Desc": "Answer a spell with fire.",
  "graphs": []
}') ON CONFLICT (card_id) DO UPDATE SET json_data = EXCLUDED.json_data;

INSERT INTO cards (id, tolvar_id, card_type, card_sub_type, cost, power, health, color, rarity, wayrider_id, legendary, set_id, keywords, tooltips, set_icon_override, rarity_icon_override, allowed_count, visible) VALUES
('ember-whelp', 'EmberWhelp', 'Creature', 'Elemental', 2, 2, 2, 8, 'Common', NULL, False, 0, 'NULL', '', null, null, 3, True)
ON CONFLICT (id) DO UPDATE SET tolvar_id = EXCLUDED.tolvar_id, card_type = EXCLUDED.card_type, card_sub_type = EXCLUDED.card_sub_type, cost = EXCLUDED.cost, power = EXCLUDED.power, health = EXCLUDED.health, color = EXCLUDED.color, rarity = EXCLUDED.rarity, wayrider_id = EXCLUDED.wayrider_id, legendary = EXCLUDED.legendary, set_id = EXCLUDED.set_id, keywords = EXCLUDED.keywords, tooltips = EXCLUDED.tooltips, set_icon_override = EXCLUDED.set_icon_override, rarity_icon_override = EXCLUDED.rarity_icon_override, allowed_count = EXCLUDED.allowed_count, visible = EXCLUDED.visible;
INSERT INTO card_variations (card_id, variation_type_id) VALUES ('ember-whelp', 0) ON CONFLICT DO NOTHING;
INSERT INTO card_variations (card_id, variation_type_id) VALUES ('ember-whelp', 1) ON CONFLICT DO NOTHING;
INSERT INTO card_json_data (card_id, json_data) VALUES ('ember-whelp', '{
  "ID": "ember-whelp",
  "Name": "Ember Whelp",
  "CardType": 0,
  "SubType": [
    11
  ],
  "ManaCost": 2,
  "Power": 2,
  "Health": 2,
  "Desc": "Small wings, short temper.",
  "graphs": []
}') ON CONFLICT (card_id) DO UPDATE SET json_data = EXCLUDED.json_data;

INSERT INTO cards (id, tolvar_id, card_type, card_sub_type, cost, power, health, color, rarity, wayrider_id, legendary, set_id, keywords, tooltips, set_icon_override, rarity_icon_override, allowed_count, visible) VALUES
('stone-curse', 'StoneCurse', 'Sorcery', NULL, 3, 0, 0, 0, 'Mythic', NULL, False, 1, 'NULL', '', null, null, 3, True)
ON CONFLICT (id) DO UPDATE SET tolvar_id = EXCLUDED.tolvar_id, card_type = EXCLUDED.card_type, card_sub_type = EXCLUDED.card_sub_type, cost = EXCLUDED.cost, power = EXCLUDED.power, health = EXCLUDED.health, color = EXCLUDED.color, rarity = EXCLUDED.rarity, wayrider_id = EXCLUDED.wayrider_id, legendary = EXCLUDED.legendary, set_id = EXCLUDED.set_id, keywords = EXCLUDED.keywords, tooltips = EXCLUDED.tooltips, set_icon_override = EXCLUDED.set_icon_override, rarity_icon_override = EXCLUDED.rarity_icon_override, allowed_count = EXCLUDED.allowed_count, visible = EXCLUDED.visible;
INSERT INTO card_variations (card_id, variation_type_id) VALUES ('stone-curse', 0) ON CONFLICT DO NOTHING;
INSERT INTO card_variations (card_id, variation_type_id) VALUES ('stone-curse', 1) ON CONFLICT DO NOTHING;
INSERT INTO card_json_data (card_id, json_data) VALUES ('stone-curse', '{
  "ID": "stone-curse",
  "Name": "Stone Curse",
  "CardType": 2,
  "SubType": [],
  "ManaCost": 3,
  "Desc": "Slowly, then all at once.",
  "graphs": []
}') ON CONFLICT (card_id) DO UPDATE SET json_data = EXCLUDED.json_data;

INSERT INTO cards (id, tolvar_id, card_type, card_sub_type, cost, power, health, color, rarity, wayrider_id, legendary, set_id, keywords, tooltips, set_icon_override, rarity_icon_override, allowed_count, visible) VALUES
('stone-hex', 'StoneHex', 'Sorcery', NULL, 2, 0, 0, 0, 'Rare', NULL, False, 1, 'NULL', '', null, null, 3, True)
ON CONFLICT (id) DO UPDATE SET tolvar_id = EXCLUDED.tolvar_id, card_type = EXCLUDED.card_type, card_sub_type = EXCLUDED.card_sub_type, cost = EXCLUDED.cost, power = EXCLUDED.power, health = EXCLUDED.health, color = EXCLUDED.color, rarity = EXCLUDED.rarity, wayrider_id = EXCLUDED.wayrider_id, legendary = EXCLUDED.legendary, set_id = EXCLUDED.set_id, keywords = EXCLUDED.keywords, tooltips = EXCLUDED.tooltips, set_icon_override = EXCLUDED.set_icon_override, rarity_icon_override = EXCLUDED.rarity_icon_override, allowed_count = EXCLUDED.allowed_count, visible = EXCLUDED.visible;
INSERT INTO card_variations (card_id, variation_type_id) VALUES ('stone-hex', 0) ON CONFLICT DO NOTHING;
INSERT INTO card_variations (card_id, variation_type_id) VALUES ('stone-hex', 1) ON CONFLICT DO NOTHING;
INSERT INTO card_json_data (card_id, json_data) VALUES ('stone-hex', '{
  "ID": "stone-hex",
  "Name": "Stone Hex",
  "CardType": 2,
  "SubType": [],
  "ManaCost": 2,
  "Desc": "The ground answers.",
  "graphs": []
}') ON CONFLICT (card_id) DO UPDATE SET json_data = EXCLUDED.json_data;

INSERT INTO cards (id, tolvar_id, card_type, card_sub_type, cost, power, health, color, rarity, wayrider_id, legendary, set_id, keywords, tooltips, set_icon_override, rarity_icon_override, allowed_count, visible) VALUES
('stone-wall', 'StoneWall', 'Creature', 'Construct', 2, 0, 5, 0, 'Common', NULL, False, 0, 'NULL', '', null, null, 3, True)
ON CONFLICT (id) DO UPDATE SET tolvar_id = EXCLUDED.tolvar_id, card_type = EXCLUDED.card_type, card_sub_type = EXCLUDED.card_sub_type, cost = EXCLUDED.cost, power = EXCLUDED.power, health = EXCLUDED.health, color = EXCLUDED.color, rarity = EXCLUDED.rarity, wayrider_id = EXCLUDED.wayrider_id, legendary = EXCLUDED.legendary, set_id = EXCLUDED.set_id, keywords = EXCLUDED.keywords, tooltips = EXCLUDED.tooltips, set_icon_override = EXCLUDED.set_icon_override, rarity_icon_override = EXCLUDED.rarity_icon_override, allowed_count = EXCLUDED.allowed_count, visible = EXCLUDED.visible;
INSERT INTO card_variations (card_id, variation_type_id) VALUES ('stone-wall', 0) ON CONFLICT DO NOTHING;
INSERT INTO card_variations (card_id, variation_type_id) VALUES ('stone-wall', 1) ON CONFLICT DO NOTHING;
INSERT INTO card_json_data (card_id, json_data) VALUES ('stone-wall', '{
  "ID": "stone-wall",
  "Name": "Stone Wall",
  "CardType": 0,
  "SubType": [
    5
  ],
  "ManaCost": 2,
  "Power": 0,
  "Health": 5,
  "Desc": "It does not move.",
  "graphs": []
}') ON CONFLICT (card_id) DO UPDATE SET json_data = EXCLUDED.json_data;

INSERT INTO cards (id, tolvar_id, card_type, card_sub_type, cost, power, health, color, rarity, wayrider_id, legendary, set_id, keywords, tooltips, set_icon_override, rarity_icon_override, allowed_count, visible) VALUES
('stone-warden', 'StoneWarden', 'Creature', 'Construct,Knight', 3, 2, 4, 0, 'Rare', NULL, False, 1, 'Armor', 'Armor_Tooltip', null, null, 3, True)
ON CONFLICT (id) DO UPDATE SET tolvar_id = EXCLUDED.tolvar_id, card_type = EXCLUDED.card_type, card_sub_type = EXCLUDED.card_sub_type, cost = EXCLUDED.cost, power = EXCLUDED.power, health = EXCLUDED.health, color = EXCLUDED.color, rarity = EXCLUDED.rarity, wayrider_id = EXCLUDED.wayrider_id, legendary = EXCLUDED.legendary, set_id = EXCLUDED.set_id, keywords = EXCLUDED.keywords, tooltips = EXCLUDED.tooltips, set_icon_override = EXCLUDED.set_icon_override, rarity_icon_override = EXCLUDED.rarity_icon_override, allowed_count = EXCLUDED.allowed_count, visible = EXCLUDED.visible;
INSERT INTO card_variations (card_id, variation_type_id) VALUES ('stone-warden', 0) ON CONFLICT DO NOTHING;
INSERT INTO card_variations (card_id, variation_type_id) VALUES ('stone-warden', 1) ON CONFLICT DO NOTHING;
INSERT INTO card_json_data (card_id, json_data) VALUES ('stone-warden', '{
  "ID": "stone-warden",
  "Name": "Stone Warden",
  "CardType": 0,
  "SubType": [
    5,
    16
  ],
  "ManaCost": 3,
  "Power": 2,
  "Health": 4,
  "KeyWords": [
    {
      "Keyword": 9,
      "Magnitude": 1
    }
  ],
  "Tooltips": [
    {
      "LocsID": "Armor_Tooltip",
      "AssetID": "DefaultText",
      "Active": true
    }
  ],
  "graphs": [
    {
      "graph": {
        "graphId": "stone-warden.debut",
        "trigger": "TestCardTrigger",
        "variables": [
          {
            "name": "Health",
            "type": "int",
            "value": 4
          },
          {
            "name": "Armor",
            "type": "int"
          }
        ],
        "nodes": [
          {
            "type": "BinarySelector",
            "task": {
              "class": "IntAtLeast",
              "Value": {
                "$var": "Health"
              },
              "Limit": 3,
              "invert": true
            },
            "children": [
              1,
              2
            ]
          },
          {
            "type": "ActionNode",
            "task": {
              "class": "ActionList",
              "actions": [
                {
                  "class": "RaiseInt",
                  "Target": {
                    "$var": "Armor"
                  },
                  "Amount": 2
                }
              ]
            }
          },
          {
            "type": "ActionNode",
            "task": {
              "class": "RaiseInt",
              "Target": {
                "$var": "Armor"
              },
              "Amount": 1
            }
          }
        ]
      },
      "ownerTrigger": "TestCardTrigger",
      "graphIndex": 0
    }
  ]
}') ON CONFLICT (card_id) DO UPDATE SET json_data = EXCLUDED.json_data;

